// Checks one tool call's arguments and turns them into the engine's command line.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "pallix_json/json.h"
#include "protocol/host.h"

namespace pallix::protocol {

// The engine's arguments (without the program path):
//   input -o output --format F --mode M [--no-report] --json
// or the first failed check's message, worded for the assistant. `input_key`
// is "path" (must name an existing regular file) or "folder" (an existing
// directory), which the host is asked.
std::expected<std::vector<std::string>, std::string> engine_args(const json::Value& arguments,
                                                                 std::string_view input_key, const Host& host);

}  // namespace pallix::protocol
