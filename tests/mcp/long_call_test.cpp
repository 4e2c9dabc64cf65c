// A long tool call against the built server, with the stand-in engine placed
// in a bundle of its own: the server keeps answering while the engine runs,
// a cancellation stops it, and its page reports reach an assistant that asked.
#include <signal.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "agent-files/app_paths.h"
#include "pallix_json/json.h"

#include "live_server.h"
#include "server_process.h"

namespace pallix::mcp {
namespace {

namespace fs = std::filesystem;
using testing::LiveServer;
using testing::ScratchDir;

constexpr std::string_view kPong7 = R"({"id":7,"jsonrpc":"2.0","result":{}})";
constexpr std::string_view kPong8 = R"({"id":8,"jsonrpc":"2.0","result":{}})";

// A bundle holding the built server and, as its engine, the stand-in told
// what to do by `commands`; a HOME with access on and a PDF in Downloads.
class LongCall : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path macos = root_.path() / "Pallix.app" / "Contents" / "MacOS";
    const fs::path engine_dir =
        root_.path() / "Pallix.app" / "Contents" / "Helpers" / "pallix-core.app" / "Contents" / "MacOS";
    fs::create_directories(macos);
    fs::create_directories(engine_dir);
    server_ = (macos / "pallix-mcp").string();
    engine_ = engine_dir / "pallix-core";
    fs::copy_file(PALLIX_MCP_EXE, server_);
    fs::copy_file(fs::read_symlink("/proc/self/exe").parent_path() / "fake_engine" / "pallix-fake-engine", engine_);

    home_ = root_.path() / "home";
    const fs::path data = *agent_files::app_data_dir(home_.string());
    fs::create_directories(data);
    std::ofstream(data / "agent.json") << R"({"enabled":true})";
    out_ = home_ / "Downloads" / "out";
    fs::create_directories(out_);
    pdf_ = (home_ / "Downloads" / "a.pdf").string();
    std::ofstream(pdf_) << "%PDF-1.4\n";
  }

  void engine_does(const std::string& commands) { std::ofstream(engine_.string() + ".commands") << commands; }

  std::string call(int id, std::string_view meta = "") {
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":"tools/call","params":{)" +
           std::string(meta) + R"("name":"convert_pdf","arguments":{"path":")" + pdf_ + R"(","output_folder":")" +
           out_.string() + R"("}}})";
  }
  static std::string cancel(std::string_view id) {
    return R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":)" + std::string(id) +
           R"(,"reason":"timed out"}})";
  }

  // The engine's process id once it has started; 0 if it never does.
  pid_t engine_pid() const {
    for (int poll = 0; poll < 600; ++poll) {
      std::ifstream in(out_ / "engine.pid");
      std::string text;
      if (std::getline(in, text) && in.good()) return static_cast<pid_t>(std::stol(text));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  ScratchDir root_{"pallix-long-call"};
  std::string server_;
  fs::path engine_, home_, out_;
  std::string pdf_;
};

// A call's reply as the assistant reads it: its id, the text and the error flag.
struct CallReply {
  json::Value id;
  std::string text;
  bool is_error = false;
};

CallReply call_reply(const std::optional<std::string>& line) {
  CallReply reply;
  if (!line) return reply;
  auto parsed = json::parse(*line);
  if (!parsed) return reply;
  const json::Value* result = parsed->find("result");
  const json::Value* content = result ? result->find("content") : nullptr;
  if (!content || !content->as_array() || content->as_array()->empty()) return reply;
  reply.id = *parsed->find("id");
  const json::Value* text = content->as_array()->front().find("text");
  reply.text = text && text->as_string() ? *text->as_string() : std::string();
  const json::Value* is_error = result->find("isError");
  reply.is_error = is_error && is_error->as_bool() && *is_error->as_bool();
  return reply;
}

TEST_F(LongCall, PingsAreAnsweredWhileTheEngineRunsAndCancellingStopsIt) {
  engine_does("pidfile " + (out_ / "engine.pid").string() + " sleep 20000");
  LiveServer server(server_, home_.string());
  ASSERT_TRUE(server.started());
  server.send(call(5));
  const pid_t engine = engine_pid();
  ASSERT_GT(engine, 0) << "the engine never started";

  server.send(R"({"jsonrpc":"2.0","id":7,"method":"ping"})");
  EXPECT_EQ(server.next_line(), kPong7);

  // A cancellation naming no running call changes nothing: the engine runs on.
  server.send(cancel("99"));
  server.send(cancel(R"("5")"));
  server.send(R"({"jsonrpc":"2.0","id":8,"method":"ping"})");
  EXPECT_EQ(server.next_line(), kPong8);
  EXPECT_EQ(::kill(engine, 0), 0) << "the engine was stopped by a cancellation meant for another call";

  // A call waiting behind the running one, cancelled, is never started.
  server.send(call(6));
  server.send(cancel("6"));
  server.send(cancel("5"));
  const CallReply stopped = call_reply(server.next_line());
  EXPECT_EQ(stopped.id, json::Value(5));
  EXPECT_TRUE(stopped.is_error);
  EXPECT_EQ(stopped.text, "The call was cancelled, so Pallix stopped the conversion. Nothing was written.");
  EXPECT_EQ(::kill(engine, 0), -1) << "the engine still runs";
  EXPECT_EQ(errno, ESRCH);

  const CallReply never_started = call_reply(server.next_line());
  EXPECT_EQ(never_started.id, json::Value(6));
  EXPECT_TRUE(never_started.is_error);
  EXPECT_EQ(never_started.text, "The call was cancelled before it started. Nothing was converted.");

  EXPECT_EQ(server.wait_exit(), 0);
}

TEST_F(LongCall, ProgressReachesOnlyAnAssistantThatGaveAToken) {
  // Three pages, one report repeated: progress must only ever grow.
  engine_does("progress 1 1 1 3 progress 1 1 2 3 progress 1 1 2 3 err pallix-core:\\x20noise\\n progress 1 1 3 3");
  const std::string answer =
      R"({"id":4,"jsonrpc":"2.0","result":{"content":[{"text":"{\n  \"exit_code\": 0,\n  \"records\": []\n}","type":"text"}],"isError":false}})";
  const auto notice = [](int page) {
    return R"({"jsonrpc":"2.0","method":"notifications/progress","params":{"message":"page )" + std::to_string(page) +
           R"( of 3","progress":)" + std::to_string(page) + R"(,"progressToken":"p-4","total":3}})";
  };
  struct Case {
    std::string meta;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {R"("_meta":{"progressToken":"p-4"},)", {notice(1), notice(2), notice(3), answer}},
      {"", {answer}},
  };
  for (const auto& c : cases) {
    LiveServer server(server_, home_.string());
    ASSERT_TRUE(server.started());
    server.send(call(4, c.meta));
    server.close_input();
    std::vector<std::string> lines;
    while (auto line = server.next_line()) lines.push_back(*line);
    EXPECT_EQ(lines, c.lines) << c.meta;
    EXPECT_EQ(server.wait_exit(), 0);
  }
}

}  // namespace
}  // namespace pallix::mcp
