// Where an output goes when its name is already taken in the output folder.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "write/atomic_file.h"

namespace pallix::engine {

using WrittenByPallix = std::function<bool(const std::string& path)>;

// Writes `stem + suffix` ("/out/a" + ".xlsx") all-or-nothing. A file already
// under that name is replaced only when `ours` says Pallix wrote it and it is
// not read-only; any other file is never touched, and the output goes to
// "/out/a (2).xlsx", then "(3)", and so on. Returns the path written.
std::expected<std::string, std::string> write_output(const std::string& stem, std::string_view suffix,
                                                     const WrittenByPallix& ours, const FileWriter& write,
                                                     const OutputDisk& disk);

}  // namespace pallix::engine
