#include "engine_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "agent-files/system_error.h"
#include "engine_drain.h"
#include "engine_environment.h"
#include "engine_output.h"

extern char** environ;

namespace pallix::mcp {
namespace {

constexpr std::string_view kMissing = "Pallix's conversion engine is missing: nothing at ";
constexpr std::string_view kNotStarted = "could not start Pallix's engine: ";

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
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

class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attr_);
  }

  // Returns an error number, 0 on success.
  int prepare(int out_fd, int err_fd) {
    if (int e = ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) return e;
    if (int e = ::posix_spawn_file_actions_adddup2(&actions_, out_fd, STDOUT_FILENO)) return e;
    if (int e = ::posix_spawn_file_actions_adddup2(&actions_, err_fd, STDERR_FILENO)) return e;
    // Descriptors the server itself inherited without close-on-exec stay out too.
    if (int e = ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1)) return e;
    // The server ignores SIGPIPE; the engine gets the default back.
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&mask);
    if (int e = ::posix_spawnattr_setsigdefault(&attr_, &defaults)) return e;
    if (int e = ::posix_spawnattr_setsigmask(&attr_, &mask)) return e;
    return ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

}  // namespace

std::expected<protocol::EngineRun, std::string> run_engine(const std::string& engine,
                                                           const std::vector<std::string>& args,
                                                           const protocol::CallContext& context) {
  if (!is_regular_file(engine)) return std::unexpected(std::string(kMissing) + utf8_lossy(engine));
  for (const auto& arg : args)
    if (arg.find('\0') != std::string::npos)
      return std::unexpected(std::string(kNotStarted) + "nul byte found in provided data");

  Pipe out, err;
  if (int e = open_pipe(out)) return not_started(e);
  if (int e = open_pipe(err)) return not_started(e);
  SpawnSetup setup;
  if (int e = setup.prepare(out.write.get(), err.write.get())) return not_started(e);

  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(engine.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const EngineEnvironment environment(environ);
  pid_t pid = 0;
  // glibc's posix_spawn reports a failed exec (such as EACCES) as its result.
  if (int e = ::posix_spawn(&pid, engine.c_str(), setup.actions(), setup.attr(), argv.data(), environment.data()))
    return not_started(e);
  out.write.reset();
  err.write.reset();

  const Drained drained = drain_engine(pid, out.read.get(), err.read.get(), context);
  out.read.reset();
  err.read.reset();

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return not_started(errno);
  }
  protocol::EngineRun run;
  run.lines = split_lines(utf8_lossy(drained.output));
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cancelled = drained.cancelled;
  return run;
}

}  // namespace pallix::mcp
