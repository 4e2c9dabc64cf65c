// The fixed description of the two tools the server offers. The names,
// enumerations and defaults published here are the ones tool calls enforce.
#pragma once

#include <string_view>

#include "pallix_json/json.h"

namespace pallix::protocol {

inline constexpr std::string_view kConvertPdf = "convert_pdf";
inline constexpr std::string_view kConvertBatch = "convert_batch";

// [convert_pdf descriptor, convert_batch descriptor], built afresh each call.
json::Array tools();

}  // namespace pallix::protocol
