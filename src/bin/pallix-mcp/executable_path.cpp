/*
 * Asks the kernel which file this process runs, and falls back on the path recorded at exec.
 */
#include "executable_path.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <vector>

namespace pallix::mcp {

std::string executable_path() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) break;
    // readlink cuts without warning, so 4096 bytes in a 4096-byte buffer means trying again with
    // 8192.
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
  // Without /proc, the start path is the best there is.
  if (const auto recorded = getauxval(AT_EXECFN); recorded != 0) {
    return std::string(reinterpret_cast<const char*>(recorded));
  }
  return std::string();
}

}  // namespace pallix::mcp
