// Starts a program held in: its own standard streams, no descriptor of the
// server, a memory limit, a Landlock ruleset, and death when the server dies.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <expected>

namespace pallix::mcp {

struct Confinement {
  int landlock_ruleset = -1;       // a ruleset to enforce on the child; -1 runs it unconfined
  std::uint64_t memory_bytes = 0;  // the child's data size limit; 0 leaves the server's own
};

// Forks and executes `program` with `argv` and the environment `envp`:
// standard input from the null device, standard output and error onto
// `out_fd` and `err_fd`, every other descriptor closed, broken-pipe signals
// back to their default. The error is the error number of the step that
// failed, in the child as well (a program that cannot be executed says so
// here, not through an exit status).
std::expected<pid_t, int> spawn_confined(const char* program, char* const argv[], char* const envp[], int out_fd,
                                         int err_fd, const Confinement& confinement);

}  // namespace pallix::mcp
