// Runs a built program as a user would: arguments, a chosen HOME (or none), a
// working folder and bytes on standard input; collects its output and status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pallix::testing {

struct Launch {
  std::string exe;
  std::vector<std::string> args;
  std::optional<std::string> home;
  std::string cwd;    // empty: this process's
  std::string input;  // standard input
};

struct Finished {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
};

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A started program; `finish` waits for it. Its streams go through files in
// `io_dir`, so many can run at once without pipes to drain.
class Started {
 public:
  Started(const Launch& launch, const std::filesystem::path& io_dir) : io_(io_dir) {
    std::filesystem::create_directories(io_);
    std::ofstream(io_ / "in", std::ios::binary) << launch.input;
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
      if (!std::string_view(*e).starts_with("HOME=")) env_text.emplace_back(*e);
    if (launch.home) env_text.push_back("HOME=" + *launch.home);
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_text{launch.exe};
    argv_text.insert(argv_text.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!launch.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, launch.cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, (io_ / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (io_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (io_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (::posix_spawn(&pid_, launch.exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }

  Finished finish() {
    Finished done;
    int status = 0;
    if (pid_ < 0) return done;
    while (::waitpid(pid_, &status, 0) < 0)
      if (errno != EINTR) return done;
    if (WIFEXITED(status)) done.status = WEXITSTATUS(status);
    done.out = slurp(io_ / "out");
    done.err = slurp(io_ / "err");
    return done;
  }

 private:
  std::filesystem::path io_;
  pid_t pid_ = -1;
};

inline Finished run_program(const Launch& launch, const std::filesystem::path& io_dir) {
  return Started(launch, io_dir).finish();
}

}  // namespace pallix::testing
