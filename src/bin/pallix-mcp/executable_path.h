// The running server's own path, as the loader recorded it.
#pragma once

#include <string>

namespace pallix::mcp {

// The path the program was started by, unchanged: no symbolic link resolved,
// nothing made canonical, so the engine is looked for beside the path the
// assistant launched. /proc/self/exe only when the loader recorded none; the
// empty path when neither is available.
std::string executable_path();

}  // namespace pallix::mcp
