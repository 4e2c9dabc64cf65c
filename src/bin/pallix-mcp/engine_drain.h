// The engine runner's reading loop: reads the engine's standard output and
// standard error to their ends at the same time, so it never stalls on a full
// pipe, while watching for the call to be cancelled.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "protocol/host.h"

namespace pallix::mcp {

// How long a cancelled engine may take to end on SIGTERM (finishing the file it
// is writing) before SIGKILL ends it.
inline constexpr std::chrono::seconds kCancelGrace{3};

struct Drained {
  std::string output;      // all of standard output
  bool cancelled = false;  // the call was cancelled and the engine told to stop
};

// Reads until both pipes reach their ends. Page reports on standard error go
// to the context's progress sink; the rest of standard error is thrown away.
// Once the context's cancel descriptor is readable, `engine` gets SIGTERM and,
// if its pipes are still open after the grace period, SIGKILL. The caller
// still waits for the process and closes the descriptors.
Drained drain_engine(pid_t engine, int out_fd, int err_fd, const protocol::CallContext& context);

}  // namespace pallix::mcp
