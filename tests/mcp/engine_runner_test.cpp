/*
 * Drives run_engine with the fake engine, whose arguments are commands it carries out in order,
 * and compares the lines, exit code or error that come back with what those commands must give.
 * EngineRunnerTest covers an engine that starts, and EngineMissingTest uses a temporary directory
 * for paths where there is none or it cannot run. run_engine holds its caller while the engine
 * runs, so the cancel test fires its signal from a second thread.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cancel_signal.h"
#include "engine_runner.h"

namespace pallix::mcp {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Built by tests/mcp/fake_engine beside this test program.
std::string fake_engine() {
  return (fs::read_symlink("/proc/self/exe").parent_path() / "fake_engine" / "pallix-fake-engine").string();
}

class EngineRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = fake_engine();
    ASSERT_TRUE(fs::exists(engine_)) << "build the pallix_fake_engine target first";
  }
  // On an error the test is marked failed but goes on with an empty EngineRun, so callers need no
  // check of their own.
  protocol::EngineRun run(const Lines& args) {
    auto result = run_engine(engine_, args);
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error());
    return result.value_or(protocol::EngineRun{});
  }
  std::string engine_;
};

TEST_F(EngineRunnerTest, OutputBecomesLinesAndStatusBecomesExitCode) {
  struct Case {
    const char* name;
    Lines args;
    Lines lines;
    int exit_code;
  };
  // Doubled backslashes reach the fake engine as text, and it decodes them itself: "\\xff ok"
  // arrives as seven characters and is written as the byte FF and " ok".
  const Case cases[] = {
      {"crlf and status", {"out", "a\\r\\nb", "exit", "3"}, {"a", "b"}, 3},
      {"nothing", {}, {}, 0},
      {"one line feed", {"out", "\\n"}, {""}, 0},
      {"empty line kept", {"out", "a\\n\\nb\\n"}, {"a", "", "b"}, 0},
      {"lone carriage returns stay", {"out", "a\\rb\\r"}, {"a\\rb\\r"}, 0},
      {"invalid UTF-8 replaced", {"out", "\\xff ok"}, {"\xEF\xBF\xBD ok"}, 0},
      {"standard error thrown away", {"out", "x\\n", "err-mb", "1", "exit", "255"}, {"x"}, 255},
      {"killed by a signal", {"out", "before\\n", "kill"}, {"before"}, -1},
      {"standard input is at its end", {"stdin"}, {"stdin:0"}, 0},
      {"slow engine waited for", {"sleep", "200", "out", "late"}, {"late"}, 0},
  };
  for (const auto& c : cases) {
    auto r = run(c.args);
    Lines expected;
    for (auto line : c.lines) {
      // The table writes a carriage return as the fake engine does.
      for (std::size_t at; (at = line.find("\\r")) != std::string::npos;) line.replace(at, 2, "\r");
      expected.push_back(line);
    }
    EXPECT_EQ(r.lines, expected) << c.name;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
  }
}

TEST_F(EngineRunnerTest, MegabytesOnStandardErrorFirstDoNotStallTheEngine) {
  // Standard error comes first and far exceeds what a pipe holds, so a runner that read only
  // standard output would leave the engine blocked on its write and both sides waiting.
  auto r = run({"err-mb", "16", "out-mb", "8", "err-mb", "4", "out", "end"});
  // Each line is 63 letters and a line feed, 64 bytes, so 8 MiB make 8 * 16384 = 131072 lines, and
  // "end" is one more.
  ASSERT_EQ(r.lines.size(), 8u * 16384 + 1);
  EXPECT_EQ(r.lines.front(), std::string(63, 'o'));
  EXPECT_EQ(r.lines.back(), "end");
  EXPECT_EQ(r.exit_code, 0);
}

TEST_F(EngineRunnerTest, ArgumentsPassUnchangedWithoutAShell) {
  auto r = run({"args", "--format", "a b", "*", "$HOME", "", "'q'"});
  EXPECT_EQ(r.lines,
            (Lines{"arg:" + engine_, "arg:args", "arg:--format", "arg:a b", "arg:*", "arg:$HOME", "arg:", "arg:'q'"}));
}

TEST_F(EngineRunnerTest, NoDescriptorOfTheServerLeaksAndBrokenPipeIsDefault) {
  // One descriptor with close-on-exec, one inherited without it, and SIGPIPE
  // ignored as the server does.
  int cloexec = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int plain = ::open("/dev/null", O_RDONLY);
  // An ignored signal stays ignored across exec, so the engine sees the default only if the runner
  // restores it.
  auto previous = ::signal(SIGPIPE, SIG_IGN);
  auto r = run({"fds", "sigpipe"});
  ::signal(SIGPIPE, previous);
  ::close(cloexec);
  ::close(plain);
  // An inherited descriptor would add an "fd:" line ahead of this one.
  EXPECT_EQ(r.lines, (Lines{"sigpipe:default"}));
}

TEST_F(EngineRunnerTest, NulByteInAnArgumentStartsNothing) {
  // The explicit length 3 keeps the nul byte and the b after it in the string.
  auto r = run_engine(engine_, {"out", std::string("a\0b", 3)});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "could not start Pallix's engine: nul byte found in provided data");
}

TEST_F(EngineRunnerTest, PageReportsGoToTheSinkAndTheAnswerStaysAsItWas) {
  std::vector<protocol::EngineProgress> reports;
  protocol::CallContext context;
  context.progress = [&](const protocol::EngineProgress& r) { reports.push_back(r); };
  // Reports and noise share standard error, so this also checks that the noise line reaches
  // neither the sink nor the lines.
  auto r = run_engine(engine_,
                      {"env", "PALLIX_PROGRESS_LINES", "progress", "1", "1", "1", "2", "err", "pallix-core: noise\\n",
                       "out", "a\\n", "progress", "1", "1", "2", "2"},
                      {}, context);
  ASSERT_TRUE(r.has_value()) << r.error();
  // The engine is asked for its reports; they never mix with its answer.
  EXPECT_EQ(r->lines, (Lines{"env:1", "a"}));
  EXPECT_EQ(reports, (std::vector<protocol::EngineProgress>{{1, 1, 1, 2}, {1, 1, 2, 2}}));
  EXPECT_FALSE(r->cancelled);
}

// The process id the fake engine wrote, once it has; 0 if it never does.
pid_t wait_for_pid(const fs::path& pidfile) {
  // 600 polls of 50 ms give the engine about 30 seconds to start.
  for (int poll = 0; poll < 600; ++poll) {
    std::ifstream in(pidfile);
    std::string text;
    // getline also succeeds on text cut short by the end of the file, but then good() is false;
    // waiting for the line feed keeps a half-written number from being taken as the process id.
    if (std::getline(in, text) && in.good()) return static_cast<pid_t>(std::stol(text));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

TEST_F(EngineRunnerTest, CancelStopsTheEngineAndAStubbornOneIsKilled) {
  struct Case {
    const char* name;
    Lines before_sleep;
  };
  const Case cases[] = {{"ends on SIGTERM", {}}, {"ignores SIGTERM", {"ignore-term"}}};
  for (const auto& c : cases) {
    std::string pattern = (fs::temp_directory_path() / "cancel-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path pidfile = fs::path(pattern) / "engine.pid";
    Lines args{"out", "begun\\n"};
    args.insert(args.end(), c.before_sleep.begin(), c.before_sleep.end());
    // The pidfile comes after ignore-term, so once it can be read SIGTERM is already ignored.
    // "finished" would show up in the lines if the sleep ran its full minute.
    for (const char* arg : {"pidfile", pidfile.c_str(), "sleep", "60000", "out", "finished"}) args.emplace_back(arg);

    CancelSignal cancel;
    protocol::CallContext context;
    context.cancel_fd = cancel.fd();
    pid_t engine = 0;
    std::thread assistant([&] {
      engine = wait_for_pid(pidfile);
      // Fires even when no process id was found, so a failed start cannot leave run_engine waiting
      // on the cancel.
      cancel.fire();
    });
    auto r = run_engine(engine_, args, {}, context);
    // Joined before engine is read, as the thread writes it, and before the directory holding the
    // pidfile is removed.
    assistant.join();
    fs::remove_all(pattern);

    ASSERT_TRUE(r.has_value()) << c.name;
    EXPECT_TRUE(r->cancelled) << c.name;
    EXPECT_EQ(r->exit_code, -1) << c.name;
    EXPECT_EQ(r->lines, (Lines{"begun"})) << c.name;
    ASSERT_GT(engine, 0) << c.name;
    // Signal 0 only asks whether the process exists. An ended engine that had not been waited for
    // would still be found, so ESRCH also shows it was reaped.
    EXPECT_EQ(::kill(engine, 0), -1) << c.name << ": the engine is still there";
    EXPECT_EQ(errno, ESRCH) << c.name;
  }
}

class EngineMissingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so pattern then holds the directory's real name.
    std::string pattern = (fs::temp_directory_path() / "engine-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(EngineMissingTest, NoRegularFileMeansMissing) {
  const std::string prefix = "Pallix's conversion engine is missing: nothing at ";
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  struct Case {
    std::string path, shown;
  };
  // The directory exists but is no regular file, and the dangling link is followed to nothing. The
  // byte FF in the last path is shown as U+FFFD in the message.
  const Case cases[] = {
      {"", ""},
      {dir_.string(), dir_.string()},
      {(dir_ / "absent").string(), (dir_ / "absent").string()},
      {(dir_ / "dangling").string(), (dir_ / "dangling").string()},
      {(dir_ / "bad\xFFname").string(), (dir_ / "bad\xEF\xBF\xBDname").string()},
  };
  for (const auto& c : cases) {
    auto r = run_engine(c.path, {});
    ASSERT_FALSE(r.has_value()) << c.path;
    EXPECT_EQ(r.error(), prefix + c.shown);
  }
}

TEST_F(EngineMissingTest, EngineWithoutExecutePermissionCannotStart) {
  const auto path = dir_ / "pallix-core";
  fs::copy_file(fake_engine(), path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  auto r = run_engine(path.string(), {});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "could not start Pallix's engine: Permission denied (os error 13)");
}

TEST_F(EngineMissingTest, EngineInstalledWhileRunningIsFoundNextCall) {
  const auto path = dir_ / "pallix-core";
  // The first call must fail for the second to prove that a missing engine is not remembered.
  EXPECT_FALSE(run_engine(path.string(), {}).has_value());
  fs::copy_file(fake_engine(), path);
  auto r = run_engine(path.string(), {"out", "hi"});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->lines, (Lines{"hi"}));
}

}  // namespace
}  // namespace pallix::mcp
