#include "cancel_signal.h"

#include <fcntl.h>
#include <unistd.h>

namespace pallix::mcp {

CancelSignal::CancelSignal() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = fds[0];
  write_fd_ = fds[1];
}

CancelSignal::~CancelSignal() {
  if (read_fd_ >= 0) ::close(read_fd_);
  if (write_fd_ >= 0) ::close(write_fd_);
}

void CancelSignal::fire() {
  // Nobody ever reads the byte, so the descriptor stays readable; a full pipe
  // (EAGAIN) is readable already.
  const char byte = 1;
  if (write_fd_ >= 0) [[maybe_unused]]
    auto ignored = ::write(write_fd_, &byte, 1);
}

}  // namespace pallix::mcp
