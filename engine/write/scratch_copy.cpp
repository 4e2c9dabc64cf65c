/*
 * Creates a uniquely named file, lets the callback fill it by path, then removes the name and
 * streams the bytes out through the descriptor held since creation. The callback must write into
 * that same file: one renamed over it would not be what the descriptor reads.
 */
#include "write/scratch_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace pallix::engine {
namespace {

// Hidden, and unlinked as soon as it is written, so nobody sees it in the folder.
std::string scratch_template(const std::string& folder) {
  return (std::filesystem::path(folder.empty() ? "." : folder) / ".pallix-scratch-XXXXXX").string();
}

std::expected<void, std::string> copy_out(int fd, ByteSink& out) {
  std::vector<char> chunk(1 << 16);
  // The offset advances by what was really read, so short reads lose nothing; a read of zero bytes
  // is the end of the file.
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected("cannot read back the finished file (" + std::string(std::strerror(errno)) + ")");
    if (n == 0) return {};
    if (auto written = out.write({chunk.data(), static_cast<std::size_t>(n)}); !written) return written;
    offset += n;
  }
}

}  // namespace

std::expected<void, std::string> write_through_scratch_file(const std::string& folder, ByteSink& out,
                                                            const PathWriter& write) {
  std::string path = scratch_template(folder);
  // mkostemp fills in the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0)
    return std::unexpected("cannot make a scratch file in the output folder (" + std::string(std::strerror(errno)) +
                           ")");
  path.assign(name.data());
  auto written = write(path);
  ::unlink(path.c_str());  // the open descriptor still reads what the library wrote
  // A failed write skips the copy, and its error is returned after the cleanup.
  if (written) written = copy_out(fd, out);
  ::close(fd);
  return written;
}

}  // namespace pallix::engine
