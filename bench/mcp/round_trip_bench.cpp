// Measures what pallix-mcp adds to each tools/call beyond the engine's own
// run: the server is fed N calls for a PDF in Downloads (access on, one
// granted folder, log written each time), and the same engine is started N
// times directly. Prints calls per second and the overhead per call.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "agent-files/app_paths.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Runs one program to its end, with its input and output tied to files, and returns the wall-clock
// seconds from just before the start until it has exited. If it cannot be started, the whole
// benchmark ends, as no figure would mean anything.
double run(const std::string& exe, const std::vector<std::string>& args, const fs::path& in, const fs::path& out,
           const std::string& home) {
  // The child gets these two variables and nothing of the caller's environment, so its home is the
  // temporary one.
  std::vector<std::string> env_text{"HOME=" + home, "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  // The pointers lead into the strings of env_text, so that vector must not change or go away
  // before the spawn. The same holds for argv_text below.
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text{exe};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions are carried out in the child, so this process keeps its own input and output.
  // The output file is emptied at each start, which lets the engine runs share one.
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = -1;
  if (::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    std::exit(1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 500;
  std::string pattern = (fs::temp_directory_path() / "pallix-bench-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so root may be taken from pattern only
  // after this call.
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path root = pattern;
  const fs::path home = root / "home";
  const fs::path downloads = home / "Downloads";
  const fs::path granted = root / "Statements";
  fs::create_directories(downloads);
  fs::create_directories(granted);
  std::ofstream(downloads / "in.pdf") << "%PDF-1.4";

  // Worked out from the temporary home, so the settings written here never touch the user's own.
  const fs::path data = *pallix::agent_files::app_data_dir(home.string());
  fs::create_directories(data);
  std::ofstream(data / "agent.json") << R"({"enabled":true})";

  // Neither the server's arguments nor its environment name an engine, so both programs are copied
  // into the layout of the app bundle.
  const fs::path macos = root / "Pallix.app/Contents/MacOS";
  const fs::path engine = root / "Pallix.app/Contents/Helpers/pallix-core.app/Contents/MacOS/pallix-core";
  fs::create_directories(macos);
  fs::create_directories(engine.parent_path());
  fs::copy_file(PALLIX_MCP_EXE, macos / "pallix-mcp");
  fs::copy_file(BENCH_ENGINE_EXE, engine);

  const std::string in_pdf = (downloads / "in.pdf").string();
  const std::string out_dir = (downloads / "out").string();
  std::ofstream lines(root / "calls.jsonl");
  for (int i = 0; i < calls; ++i)
    lines << R"({"jsonrpc":"2.0","id":)" << i
          << R"(,"method":"tools/call","params":{"name":"convert_pdf","arguments":{"path":")" << in_pdf
          << R"(","output_folder":")" << out_dir << "\"}}}\n";
  // Flushes the last requests to disk. Without it the server could read a file that is cut short.
  lines.close();
  std::ofstream(root / "empty.jsonl").close();

  const std::string server = (macos / "pallix-mcp").string();
  // With empty input the server has no calls to answer, so this run measures starting and stopping
  // alone.
  const double startup = run(server, {}, root / "empty.jsonl", root / "out0", home.string());
  const double served = run(server, {}, root / "calls.jsonl", root / "out1", home.string());
  double engine_alone = 0;
  const std::vector<std::string> engine_args{in_pdf, "-o", out_dir, "--format", "excel", "--mode", "keep", "--json"};
  for (int i = 0; i < calls; ++i)
    engine_alone += run(engine.string(), engine_args, "/dev/null", root / "engine-out", home.string());

  // Start and stop are taken off before dividing: 1.1 s served less 0.1 s startup over 500 calls
  // is 2 ms per call. If the engine alone takes 1.5 ms, the overhead is 0.5 ms.
  const double per_call = (served - startup) / calls;
  const double engine_per_call = engine_alone / calls;
  std::printf("tools/call round trips: %d\n", calls);
  std::printf("server start and stop:  %.2f ms\n", startup * 1e3);
  std::printf("calls per second:       %.0f\n", 1.0 / per_call);
  std::printf("per call:               %.3f ms\n", per_call * 1e3);
  std::printf("engine alone per run:   %.3f ms\n", engine_per_call * 1e3);
  std::printf("server overhead:        %.3f ms per call\n", (per_call - engine_per_call) * 1e3);
  fs::remove_all(root);
  return 0;
}
