#include "engine_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "agent-files/system_error.h"
#include "confined_spawn.h"
#include "engine_drain.h"
#include "engine_environment.h"
#include "engine_output.h"
#include "owned_fd.h"

extern char** environ;

namespace pallix::mcp {
namespace {

constexpr std::string_view kMissing = "Pallix's conversion engine is missing: nothing at ";
constexpr std::string_view kNotStarted = "could not start Pallix's engine: ";

struct Pipe {
  OwnedFd read;
  OwnedFd write;
};

std::unexpected<std::string> not_started(int error_number) {
  return std::unexpected(std::string(kNotStarted) + agent_files::system_error_text(error_number));
}

bool is_regular_file(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Both ends close on exec, so no other child ever inherits them; the child gets
// its write ends only through the dup2 onto descriptors 1 and 2.
int open_pipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  pipe.read.reset(fds[0]);
  pipe.write.reset(fds[1]);
  return 0;
}

// A process that hits its data limit sees an allocation fail and usually ends
// by a signal (an abort, or a fault on the null it got). Having had at least
// half the limit in use tells that from a crash with memory to spare.
bool used_up_memory(const rusage& usage, std::uint64_t limit) {
  const std::uint64_t peak = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // reported in KiB
  return limit > 0 && peak >= limit / 2;
}

}  // namespace

std::expected<protocol::EngineRun, std::string> run_engine(const std::string& engine,
                                                           const std::vector<std::string>& args,
                                                           const Confinement& confinement,
                                                           const protocol::CallContext& context) {
  if (!is_regular_file(engine)) return std::unexpected(std::string(kMissing) + utf8_lossy(engine));
  for (const auto& arg : args)
    if (arg.find('\0') != std::string::npos)
      return std::unexpected(std::string(kNotStarted) + "nul byte found in provided data");

  Pipe out, err;
  if (int e = open_pipe(out)) return not_started(e);
  if (int e = open_pipe(err)) return not_started(e);

  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(engine.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const EngineEnvironment environment(environ);
  const auto pid =
      spawn_confined(engine.c_str(), argv.data(), environment.data(), out.write.get(), err.write.get(), confinement);
  if (!pid) return not_started(pid.error());
  out.write.reset();
  err.write.reset();

  const Drained drained = drain_engine(*pid, out.read.get(), err.read.get(), context);
  out.read.reset();
  err.read.reset();

  int status = 0;
  rusage usage{};
  while (::wait4(*pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return not_started(errno);
  }
  protocol::EngineRun run;
  run.lines = split_lines(utf8_lossy(drained.output));
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cancelled = drained.cancelled;
  if (WIFSIGNALED(status) && !drained.cancelled) {
    run.signal = WTERMSIG(status);
    run.out_of_memory = used_up_memory(usage, confinement.memory_bytes);
  }
  return run;
}

}  // namespace pallix::mcp
