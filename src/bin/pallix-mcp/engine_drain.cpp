#include "engine_drain.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "engine_progress.h"

namespace pallix::mcp {
namespace {

using Clock = std::chrono::steady_clock;

enum Slot : std::size_t { kOut, kErr, kCancel };

constexpr Clock::time_point kNoKillDue = Clock::time_point::max();

// Milliseconds poll may wait: forever until a kill is due, then only until it is.
int wait_ms(Clock::time_point kill_at) {
  if (kill_at == kNoKillDue) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(kill_at - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

Drained drain_engine(pid_t engine, int out_fd, int err_fd, const protocol::CallContext& context) {
  Drained drained;
  ProgressLineReader progress([&](const protocol::EngineProgress& report) {
    if (context.progress) context.progress(report);
  });
  std::array<char, 65536> buffer;
  std::array<pollfd, 3> fds{pollfd{out_fd, POLLIN, 0}, pollfd{err_fd, POLLIN, 0}, pollfd{context.cancel_fd, POLLIN, 0}};
  Clock::time_point kill_at = kNoKillDue;
  int open_pipes = 2;
  while (open_pipes > 0) {
    const int ready = ::poll(fds.data(), fds.size(), wait_ms(kill_at));
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (kill_at != kNoKillDue && Clock::now() >= kill_at) {
      ::kill(engine, SIGKILL);
      kill_at = kNoKillDue;
    }
    if (fds[kCancel].fd >= 0 && fds[kCancel].revents != 0) {
      // Asked once; the descriptor stays readable, so it leaves the watch.
      fds[kCancel].fd = -1;
      drained.cancelled = true;
      ::kill(engine, SIGTERM);
      kill_at = Clock::now() + kCancelGrace;
    }
    for (Slot slot : {kOut, kErr}) {
      if (fds[slot].fd < 0 || fds[slot].revents == 0) continue;
      const ssize_t n = ::read(fds[slot].fd, buffer.data(), buffer.size());
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        // End of output (or a read failure, which ends that stream the same way).
        fds[slot].fd = -1;
        --open_pipes;
        continue;
      }
      const std::string_view bytes(buffer.data(), static_cast<std::size_t>(n));
      if (slot == kOut) drained.output.append(bytes);
      else progress.feed(bytes);
    }
  }
  return drained;
}

}  // namespace pallix::mcp
