// The running server's own file, wherever it was started from.
#pragma once

#include <string>

namespace pallix::mcp {

// The real path of the server's executable (/proc/self/exe), so the engine is
// found beside the server itself when it was started through a symbolic link
// or by a relative path such as ./pallix-mcp. The start path the loader
// recorded only when /proc cannot tell; the empty path when neither can.
std::string executable_path();

}  // namespace pallix::mcp
