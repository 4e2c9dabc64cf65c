// All-or-nothing output: the content is written to a temporary file in the target's
// folder and renamed into place, so a crash or kill never leaves a half-written
// file under the final name.
#pragma once

#include <expected>
#include <functional>
#include <string>

namespace pallix::engine {

using FileWriter = std::function<std::expected<void, std::string>(const std::string& temp_path)>;

std::expected<void, std::string> write_atomically(const std::string& final_path, const FileWriter& write);

}  // namespace pallix::engine
