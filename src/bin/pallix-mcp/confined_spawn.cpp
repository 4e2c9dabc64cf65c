#include "confined_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "owned_fd.h"

namespace pallix::mcp {
namespace {

// Between fork and exec only async-signal-safe calls: the child is a copy of a
// process that may hold locks nobody will release in the copy.
[[noreturn]] void fail_in_child(int report_fd) {
  const int error_number = errno;
  [[maybe_unused]] auto ignored = ::write(report_fd, &error_number, sizeof error_number);
  ::_exit(127);
}

[[noreturn]] void become_program(const char* program, char* const argv[], char* const envp[], int out_fd, int err_fd,
                                 const Confinement& confinement, pid_t server, int report_fd) {
  // The engine dies with the server; a server that died before this line was
  // reached is caught by the parent check, since the signal would never come.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) fail_in_child(report_fd);
  if (::getppid() != server) ::_exit(127);

  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  if (::sigaction(SIGPIPE, &default_action, nullptr) != 0) fail_in_child(report_fd);
  sigset_t none;
  sigemptyset(&none);
  if (::sigprocmask(SIG_SETMASK, &none, nullptr) != 0) fail_in_child(report_fd);

  const int null_fd = ::open("/dev/null", O_RDONLY);
  if (null_fd < 0) fail_in_child(report_fd);
  if (::dup2(null_fd, STDIN_FILENO) < 0) fail_in_child(report_fd);
  if (::dup2(out_fd, STDOUT_FILENO) < 0 || ::dup2(err_fd, STDERR_FILENO) < 0) fail_in_child(report_fd);

  if (confinement.memory_bytes > 0) {
    const rlimit limit{confinement.memory_bytes, confinement.memory_bytes};
    if (::setrlimit(RLIMIT_DATA, &limit) != 0) fail_in_child(report_fd);
  }
  if (confinement.landlock_ruleset >= 0) {
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) fail_in_child(report_fd);
    if (::syscall(SYS_landlock_restrict_self, confinement.landlock_ruleset, 0) != 0) fail_in_child(report_fd);
  }

  // Everything above the standard three goes, the report pipe excepted, which
  // closes by itself when exec succeeds.
  if (report_fd > STDERR_FILENO + 1) ::close_range(STDERR_FILENO + 1, static_cast<unsigned>(report_fd) - 1, 0);
  ::close_range(static_cast<unsigned>(report_fd) + 1, UINT_MAX, 0);

  ::execve(program, argv, envp);
  fail_in_child(report_fd);
}

}  // namespace

std::expected<pid_t, int> spawn_confined(const char* program, char* const argv[], char* const envp[], int out_fd,
                                         int err_fd, const Confinement& confinement) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::unexpected(errno);
  OwnedFd report_read(report[0]), report_write(report[1]);

  const pid_t server = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) return std::unexpected(errno);
  if (child == 0) become_program(program, argv, envp, out_fd, err_fd, confinement, server, report_write.get());
  report_write.reset();

  // The pipe ends with nothing in it once exec succeeded; an error number otherwise.
  int child_error = 0;
  ssize_t n;
  do {
    n = ::read(report_read.get(), &child_error, sizeof child_error);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof child_error)) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return std::unexpected(child_error);
  }
  return child;
}

}  // namespace pallix::mcp
