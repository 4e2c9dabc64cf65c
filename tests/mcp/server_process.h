// Runs the built pallix-mcp as an assistant would: given bytes on stdin, a
// chosen HOME (or none), and its stdout, stderr and exit status collected.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pallix::mcp::testing {

struct ServerRun {
  int exit_status = -1;  // the status it exited with, -1 when a signal ended it
  int signal = 0;        // the signal that ended it, if any
  std::string out;
  std::string err;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / (tag + ".XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ServerOptions {
  std::optional<std::string> home;  // nothing: HOME is removed from the environment
  bool close_stdout = false;        // stdout is a pipe whose reading end is already closed
  std::string cwd;                  // the folder it starts in, when not ours
};

inline ServerRun run_server(const std::string& exe, const std::string& input, const ServerOptions& options) {
  const auto& home = options.home;
  const bool close_stdout = options.close_stdout;
  ScratchDir scratch("pallix-mcp-run");
  const auto in_path = scratch.path() / "in";
  const auto out_path = scratch.path() / "out";
  const auto err_path = scratch.path() / "err";
  std::ofstream(in_path, std::ios::binary) << input;

  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    if (std::string_view(*e).starts_with("HOME=")) continue;
    env_text.emplace_back(*e);
  }
  if (home) env_text.push_back("HOME=" + *home);
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  int pipe_fds[2] = {-1, -1};
  if (close_stdout) {
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

  std::string argv0 = exe;
  char* argv[] = {argv0.data(), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (close_stdout) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
  }
  ServerRun run;
  if (spawned != 0) return run;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return run;
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = close_stdout ? std::string() : read_file(out_path);
  run.err = read_file(err_path);
  return run;
}

inline ServerRun run_server(const std::string& exe, const std::string& input, std::optional<std::string> home) {
  return run_server(exe, input, ServerOptions{std::move(home)});
}

}  // namespace pallix::mcp::testing
