// The engine held in: Landlock keeps it to its places and off the network, a
// memory limit stops a runaway, and it dies with the server. A stand-in engine
// tries what a hostile PDF might make the real one do.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bookmarks/bookmark.h"
#include "engine_runner.h"
#include "real_host.h"

namespace pallix::mcp {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kFakeEngine = fs::read_symlink("/proc/self/exe").parent_path() / "fake_engine" / "pallix-fake-engine";
constexpr const char* kCommands = "PALLIX_FAKE_ENGINE_COMMANDS";

// The kernel's Landlock version, 0 without Landlock.
long landlock_version() {
  const long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, 1U);
  return version < 0 ? 0 : version;
}

// A TCP listener on a free loopback port, so a refused connection is the
// confinement's doing and not an empty port.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A HOME whose Downloads holds the input and the output folder, a place
// outside everything, and a RealHost over the stand-in engine.
class ConfinementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "confine-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    downloads_ = root_ / "home" / "Downloads";
    outside_ = root_ / "Private";
    for (const auto& d : {downloads_ / "out", outside_, root_ / "data"}) fs::create_directories(d);
    std::ofstream(downloads_ / "a.pdf") << "%PDF";
    std::ofstream(outside_ / "secret.pdf") << "%PDF";
    if (const char* old = std::getenv("HOME")) saved_home_ = old;
    ::setenv("HOME", (root_ / "home").c_str(), 1);
    host_.emplace((root_ / "data").string(), kFakeEngine.string());
  }
  void TearDown() override {
    ::unsetenv(kCommands);
    host_.reset();
    if (saved_home_) ::setenv("HOME", saved_home_->c_str(), 1);
    else ::unsetenv("HOME");
    fs::remove_all(root_);
  }

  // One call as the server makes it: reach, then the engine with the real
  // engine's argument form, the stand-in doing `commands` instead.
  protocol::EngineRun call(const fs::path& input, const std::string& commands) {
    const Lines args{input.string(), "-o", (downloads_ / "out").string(), "--json"};
    EXPECT_TRUE(host_->reach({args[0], args[2]}).has_value());
    ::setenv(kCommands, commands.c_str(), 1);
    auto run = host_->run_engine(args);
    EXPECT_TRUE(run.has_value()) << (run ? "" : run.error());
    return run.value_or(protocol::EngineRun{});
  }

  fs::path root_, downloads_, outside_;
  std::optional<std::string> saved_home_;
  std::optional<RealHost> host_;
};

TEST_F(ConfinementTest, EngineReachesOnlyItsInputAndOutputAndNoNetwork) {
  const long version = landlock_version();
  if (version == 0) GTEST_SKIP() << "this kernel has no Landlock, so the engine cannot be confined here";
  Listener listener;
  ASSERT_NE(listener.port(), 0);
  const std::string port = std::to_string(listener.port());
  auto run = call(downloads_ / "a.pdf",
                  "read " + (outside_ / "secret.pdf").string() + " write " + (outside_ / "planted").string() +
                      " write " + (downloads_ / "beside-output").string() + " connect " + port + " read " +
                      (downloads_ / "a.pdf").string() + " write " + (downloads_ / "out" / "a.xlsx").string());
  const Lines expected{"read:denied", "write:denied", "write:denied", version >= 4 ? "connect:denied" : "connect:ok",
                       "read:ok",     "write:ok"};
  EXPECT_EQ(run.lines, expected);
  EXPECT_FALSE(fs::exists(outside_ / "planted"));
}

// The check follows links, so the engine is handed where they led: a link
// swapped to elsewhere after the check changes nothing.
TEST_F(ConfinementTest, EngineIsHandedTheRealPathsThatWereChecked) {
  fs::create_symlink(downloads_ / "a.pdf", downloads_ / "link.pdf");
  const Lines args{(downloads_ / "link.pdf").string(), "-o", (downloads_ / "out").string(), "--json"};
  ASSERT_TRUE(host_->reach({args[0], args[2]}).has_value());
  fs::remove(downloads_ / "link.pdf");
  fs::create_symlink(outside_ / "secret.pdf", downloads_ / "link.pdf");
  ::setenv(kCommands, "args", 1);
  auto run = host_->run_engine(args);
  ASSERT_TRUE(run.has_value()) << run.error();
  EXPECT_EQ(run->lines, (Lines{"arg:" + kFakeEngine.string(), "arg:" + (downloads_ / "a.pdf").string(), "arg:-o",
                               "arg:" + (downloads_ / "out").string(), "arg:--json"}));
}

TEST(EngineMemory, AnEngineOverItsLimitIsStoppedAndSaysSo) {
  struct Case {
    const char* name;
    Lines args;
    bool out_of_memory;
  };
  const Case cases[] = {
      {"takes more than it may", {"out", "started\\n", "alloc-mb", "1024"}, true},
      {"killed with memory to spare", {"out", "started\\n", "kill"}, false},
  };
  for (const auto& c : cases) {
    auto run = run_engine(kFakeEngine.string(), c.args, Confinement{-1, 128ULL << 20});
    ASSERT_TRUE(run.has_value()) << c.name;
    EXPECT_EQ(run->lines, Lines{"started"}) << c.name;
    EXPECT_EQ(run->exit_code, -1) << c.name;
    EXPECT_NE(run->signal, 0) << c.name;
    EXPECT_EQ(run->out_of_memory, c.out_of_memory) << c.name;
  }
}

}  // namespace
}  // namespace pallix::mcp
