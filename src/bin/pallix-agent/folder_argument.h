// Turns a folder given on the command line into the absolute path to record.
#pragma once

#include <expected>
#include <string>

namespace pallix::cli {

// `argument` made absolute against `cwd`, with "." and ".." worked out on the
// text; nothing is resolved.
std::string absolute_path(const std::string& argument, const std::string& cwd);

// The real path of an existing folder named by `argument`; the error says why
// it cannot be granted (nothing there, or a file rather than a folder).
std::expected<std::string, std::string> existing_folder(const std::string& argument, const std::string& cwd);

}  // namespace pallix::cli
