// The built server as a user's machine starts and stops it: through a link or
// a relative path it still finds its engine, and killing it mid-call takes the
// engine with it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "agent-files/app_paths.h"
#include "server_process.h"

namespace pallix::mcp {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_server;
using testing::ScratchDir;

const fs::path kServer = PALLIX_MCP_EXE;
const fs::path kFakeEngine = fs::read_symlink("/proc/self/exe").parent_path() / "fake_engine" / "pallix-fake-engine";
constexpr const char* kEngineInBundle = "Helpers/pallix-core.app/Contents/MacOS/pallix-core";

// A HOME with assistant access on and a PDF-looking file in Downloads.
struct Home {
  ScratchDir dir{"pallix-home"};
  fs::path downloads = dir.path() / "Downloads";
  Home() {
    const fs::path data = *agent_files::app_data_dir(dir.path().string());
    fs::create_directories(data);
    fs::create_directories(downloads / "out");
    std::ofstream(data / "agent.json") << R"({"enabled":true})";
    std::ofstream(downloads / "a.pdf") << "%PDF-1.4\n";
  }
  std::string convert_request() const {
    return R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"convert_pdf","arguments":{"path":")" +
           (downloads / "a.pdf").string() + R"(","output_folder":")" + (downloads / "out").string() + "\"}}}\n";
  }
};

TEST(ServerStart, FindsTheEngineThroughALinkOrARelativePath) {
  Home home;
  ScratchDir links("pallix-links");
  fs::create_symlink(kServer, links.path() / "pallix-mcp");
  struct Case {
    const char* name;
    std::string exe;
    std::string cwd;
  };
  const Case cases[] = {
      {"a link on PATH", (links.path() / "pallix-mcp").string(), ""},
      {"./pallix-mcp inside the bundle", "./pallix-mcp", kServer.parent_path().string()},
  };
  for (const auto& c : cases) {
    const auto run = run_server(c.exe, home.convert_request(), {.home = home.dir.path().string(), .cwd = c.cwd});
    EXPECT_EQ(run.exit_status, 0) << c.name;
    // The engine ran and answered about the file, whatever it made of it.
    EXPECT_NE(run.out.find("exit_code"), std::string::npos) << c.name << ": " << run.out;
    EXPECT_EQ(run.out.find("engine is missing"), std::string::npos) << c.name << ": " << run.out;
  }
}

bool process_gone(pid_t pid) {
  // Reparented and not yet reaped, a dead engine lingers as a zombie.
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  return stat.empty() || (close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'Z');
}

// Polls up to `limit` for `done`, in short steps.
template <typename Done>
bool within(std::chrono::milliseconds limit, Done done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(ServerStop, KillingTheServerMidCallEndsTheEngine) {
  Home home;
  // A bundle of the built server with the stand-in as its engine, told to
  // note its pid and then run far longer than the test.
  ScratchDir bundle("pallix-bundle");
  const fs::path macos = bundle.path() / "Pallix.app" / "Contents" / "MacOS";
  const fs::path engine = macos.parent_path() / kEngineInBundle;
  fs::create_directories(macos);
  fs::create_directories(engine.parent_path());
  fs::copy_file(kServer, macos / "pallix-mcp");
  fs::copy_file(kFakeEngine, engine);
  const fs::path pid_file = home.downloads / "out" / "engine.pid";
  const fs::path input = bundle.path() / "in";
  std::ofstream(input) << home.convert_request();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string exe = (macos / "pallix-mcp").string();
  const std::string home_env = "HOME=" + home.dir.path().string();
  std::vector<std::string> env_text{home_env,
                                    "PALLIX_FAKE_ENGINE_COMMANDS=pid-file " + pid_file.string() + " sleep 60000"};
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  pid_t server = -1;
  ASSERT_EQ(::posix_spawn(&server, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);

  const bool started = within(std::chrono::seconds(20), [&] { return !read_file(pid_file).empty(); });
  ::kill(server, SIGKILL);
  ::waitpid(server, nullptr, 0);
  ASSERT_TRUE(started) << "the stand-in engine never started";
  const pid_t engine_pid = std::stoi(read_file(pid_file));
  const bool gone = within(std::chrono::seconds(10), [&] { return process_gone(engine_pid); });
  if (!gone) ::kill(engine_pid, SIGKILL);
  EXPECT_TRUE(gone) << "the engine outlived the server";
}

}  // namespace
}  // namespace pallix::mcp
