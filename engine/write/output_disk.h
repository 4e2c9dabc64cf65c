// The system calls that put an output's bytes on the disk. The engine passes
// the real ones; tests pass ones that fail on cue (a full disk on the third
// write) to see that nothing damaged is ever presented as written.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

namespace pallix::engine {

struct OutputDisk {
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write =
      [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
  std::function<int(int fd)> fsync = [](int fd) { return ::fsync(fd); };
  // A network file system may report a failed write only when the file is closed.
  std::function<int(int fd)> close = [](int fd) { return ::close(fd); };
};

}  // namespace pallix::engine
