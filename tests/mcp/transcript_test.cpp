// The built server end to end: fixture transcripts (NAME.in.jsonl fed on
// stdin, NAME.out.jsonl expected on stdout, byte for byte) and the process's
// own rules: HOME, exit status, framing, a closed stdout, a shallow install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "agent-files/app_paths.h"

#include "server_process.h"

namespace pallix::mcp {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_server;
using testing::ScratchDir;

// Both paths come from macros the build has to define: the built server to run and the root of the
// test data.
const std::string kServer = PALLIX_MCP_EXE;
const fs::path kTranscripts = fs::path(PALLIX_TEST_DATA) / "transcripts";

// Replies are compared as bytes, so kPong is spelled exactly as the server writes it, with the
// keys in sorted order: id, jsonrpc, result.
constexpr std::string_view kPing = "{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"ping\"}";
constexpr std::string_view kPong = "{\"id\":7,\"jsonrpc\":\"2.0\",\"result\":{}}";

// The ending goes after each part, the last one included: two pings with "\r\n" give two
// terminated lines. A test that needs an unterminated last line appends it itself.
std::string lines(std::initializer_list<std::string_view> parts, std::string_view end = "\n") {
  std::string s;
  for (auto p : parts) (s += p) += end;
  return s;
}

// Each fixture runs in a new process with a scratch home of its own, so nothing one transcript
// leaves on disk can change the replies of the next.
TEST(Transcript, EveryFixtureIsAnsweredByteForByte) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kTranscripts)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".in.jsonl")) continue;
    // ".in.jsonl" is 9 characters long: for "ping.in.jsonl" the first 13 - 9 = 4 characters,
    // "ping", are kept and ".out.jsonl" is added.
    const fs::path expected = kTranscripts / (name.substr(0, name.size() - 9) + ".out.jsonl");
    ScratchDir home("pallix-mcp-home");
    const auto run = run_server(kServer, read_file(entry.path()), home.path().string());
    EXPECT_EQ(run.exit_status, 0) << name;
    EXPECT_EQ(run.out, read_file(expected)) << name;
    EXPECT_EQ(run.err, "") << name;
    ++checked;
  }
  // With no fixtures found the loop would check nothing and still pass; this makes a moved or
  // renamed folder of transcripts fail.
  EXPECT_GE(checked, 2);
}

TEST(Server, WithoutHomeSaysSoAndExitsTwo) {
  const auto run = run_server(kServer, lines({kPing}), std::nullopt);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "pallix-mcp: no app data folder\n");
}

// Set but empty differs from unset: std::nullopt above ends the server with status 2 before the
// ping is answered, while "" lets it start and reply.
TEST(Server, EmptyHomeCountsAsSet) {
  const auto run = run_server(kServer, lines({kPing}), "");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, lines({kPong}));
}

TEST(Server, FramesCrLfAndAnUnterminatedLastLine) {
  ScratchDir home("pallix-mcp-home");
  // The input is ping CR LF, ping CR LF, ping. All three are answered, and each reply ends in a
  // lone "\n" whatever ended its request.
  const auto run = run_server(kServer, lines({kPing, kPing}, "\r\n") + std::string(kPing), home.path().string());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, lines({kPong, kPong, kPong}));
}

TEST(Server, EmptyInputEndsQuietly) {
  ScratchDir home("pallix-mcp-home");
  // No bytes means no lines, hence no reply. An empty line would be different: handle answers that
  // one with a parse error.
  const auto run = run_server(kServer, "", home.path().string());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// \xC3 opens a two-byte UTF-8 sequence and \x28 cannot continue it. The server stops reading
// there, so the good ping after it gets no reply, yet the exit status stays 0.
TEST(Server, InvalidUtf8EndsWithStatusZeroAfterEarlierReplies) {
  ScratchDir home("pallix-mcp-home");
  const auto run =
      run_server(kServer, lines({kPing, "{\"id\":1,\"method\":\"\xC3\x28\"}", kPing}), home.path().string());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, lines({kPong}));
}

TEST(Server, ClosedStdoutEndsTheLoopInsteadOfKillingTheServer) {
  ScratchDir home("pallix-mcp-home");
  std::string many;
  // 2000 requests of 41 bytes each, 82,000 bytes in all, keep the server writing replies well
  // after its stdout is gone.
  for (int i = 0; i < 2000; ++i) (many += kPing) += '\n';
  const auto run = run_server(kServer, many, {.home = home.path().string(), .close_stdout = true});
  // A write to a pipe without a reader raises SIGPIPE, which kills a process by default; signal
  // and exit status are checked apart to tell that death from a normal end.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_status, 0);
}

TEST(Server, ShallowInstallStillAnswersTheProtocolsOwnMethods) {
  ScratchDir dir("pallix-mcp-shallow");
  const fs::path copy = dir.path() / "pallix-mcp";
  fs::copy_file(kServer, copy);
  fs::permissions(copy, fs::perms::owner_all);
  const std::string tools_list =
      read_file(fs::path(PALLIX_TEST_DATA) / ".." / ".." / "protocol" / "data" / "tools_list_result.json");
  ScratchDir home("pallix-mcp-home");
  const auto run = run_server(copy.string(), lines({kPing, R"({"id":1,"method":"tools/list"})"}), home.path().string());
  EXPECT_EQ(run.exit_status, 0);
  // The catalogue file may end in newlines but the reply holds none inside it: for "{}\n" the last
  // other character is at 1, so substr keeps 2 characters.
  EXPECT_EQ(run.out, lines({kPong}) + R"({"id":1,"jsonrpc":"2.0","result":)" +
                         tools_list.substr(0, tools_list.find_last_not_of('\n') + 1) + "}\n");
}

// Started as a bare file name from a folder that is no bundle, the server looks
// for the engine beside its real file and finds none: the protocol still
// works, and a call that gets as far as the engine is told where it looked.
TEST(Server, WithoutAnEngineBesideItAnswersAndReportsTheEngineMissing) {
  ScratchDir dir("pallix-mcp-bare");
  fs::copy_file(kServer, dir.path() / "pallix-mcp");
  ScratchDir home("pallix-mcp-home");
  const fs::path data = *agent_files::app_data_dir(home.path().string());
  fs::create_directories(data);
  // The call has to pass the checks that come before the engine, so access is switched on and a
  // PDF is put in place. Each temporary stream closes at the end of its statement, so the bytes
  // are on disk before the server starts.
  std::ofstream(data / "agent.json") << R"({"enabled":true})";
  fs::create_directories(home.path() / "Downloads");
  const std::string pdf = (home.path() / "Downloads" / "a.pdf").string();
  std::ofstream(pdf) << "%PDF-1.4\n";

  // The paths are pasted into the JSON unescaped, so they must hold no quote or backslash.
  const std::string request = R"({"id":3,"method":"tools/call","params":{"name":"convert_pdf","arguments":{"path":")" +
                              pdf + R"(","output_folder":")" + (home.path() / "Downloads" / "out").string() + R"("}}})";
  const auto run =
      run_server("pallix-mcp", lines({kPing, request}), {.home = home.path().string(), .cwd = dir.path().string()});
  EXPECT_EQ(run.exit_status, 0);
  // The engine is looked for in Helpers next to the server's own folder: a server at
  // /t/bare/pallix-mcp names /t/Helpers/pallix-core.app and so on. The failure is a tool result
  // with isError true, not a protocol error.
  EXPECT_EQ(
      run.out,
      lines(
          {kPong,
           R"({"id":3,"jsonrpc":"2.0","result":{"content":[{"text":"Pallix's conversion engine is missing: nothing at )" +
               (dir.path().parent_path() / "Helpers/pallix-core.app/Contents/MacOS/pallix-core").string() +
               R"(","type":"text"}],"isError":true}})"}));
  // A call that found no engine to run leaves no log file behind.
  EXPECT_FALSE(fs::exists(data / "agent-log.json"));
}

}  // namespace
}  // namespace pallix::mcp
