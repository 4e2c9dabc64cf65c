// What the server says about itself when an assistant opens a session.
#pragma once

#include "pallix_json/json.h"

namespace pallix::protocol {

inline constexpr const char* kProtocolVersion = "2025-06-18";

// The "initialize" result. A string "protocolVersion" in `params` is echoed
// unchanged; anything else gets the version this server speaks.
json::Value initialize_result(const json::Value& params);

}  // namespace pallix::protocol
