// Where a path really leads once symbolic links are followed, also for paths
// that do not exist yet (an output folder the engine will create).
#pragma once

#include <optional>
#include <string>

namespace pallix::mcp {

// The longest existing prefix of the absolute `path`, made canonical with
// realpath, with the rest of its components appended. Nothing for a relative
// path, or when the existing prefix cannot be resolved (a dangling or looping
// link), since then nobody can tell where writing through it would land.
std::optional<std::string> resolve_existing(const std::string& path);

}  // namespace pallix::mcp
