// The library's JSON answer to a recognition, read into words.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "ocr/recognition.h"

namespace pallix::engine {

// {"words":[{"t","c","x0","x1","top","bottom"}…],"probed":N,"arabic":M}, or
// {"error":"…"}, whose message comes back as the error. An answer of any
// other shape is an error too: it came from a library we did not build.
std::expected<Recognition, std::string> read_recognition_answer(std::string_view answer);

// {} when every asked language can be read, else {"error":"…"}.
std::expected<void, std::string> read_check_answer(std::string_view answer);

}  // namespace pallix::engine
