// A whole session through the real programs: the user switches access on and
// grants a folder with pallix-agent, the assistant calls a tool through
// pallix-mcp, and a stand-in engine answers.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "agent-files/activity_log.h"
#include "cli_fixture.h"
#include "pallix_json/json.h"

namespace pallix::testing {
namespace {

namespace fs = std::filesystem;

// Prints one file record with "marks" at two depths, as the real engine may.
constexpr const char* kFakeEngine = R"(#!/bin/sh
printf '%s\n' "{\"type\":\"file\",\"wrote_output\":true,\"input\":\"$1\",\"marks\":[1],\"tables\":[{\"verdict\":\"TIE\",\"marks\":{}}]}"
printf 'not json\n'
exit 0
)";

// Places a copy of the server and the shell script engine in an application bundle under the
// temporary root, next to a folder holding one PDF to convert.
class SessionTest : public CliFixture {
 protected:
  void SetUp() override {
    // The base setup has to come first, because it creates `root_`, on which the paths below
    // depend.
    CliFixture::SetUp();
    // A bundle of our own, so the server finds the stand-in engine by its usual relative path.
    const fs::path macos = root_ / "Pallix.app/Contents/MacOS";
    const fs::path engine = root_ / "Pallix.app/Contents/Helpers/pallix-core.app/Contents/MacOS/pallix-core";
    fs::create_directories(macos);
    fs::copy_file(PALLIX_MCP_EXE, macos / "pallix-mcp");
    server_ = (macos / "pallix-mcp").string();
    put(engine, kFakeEngine);
    // `put` writes an ordinary file without the execute bit, and the script could not be started
    // without it.
    fs::permissions(engine, fs::perms::owner_all);
    statements_ = root_ / "Statements";
    put(statements_ / "march.pdf", "%PDF-1.4");
  }

  // Builds one request as a single line ended by a newline. The paths are pasted in without JSON
  // escaping, so they must not contain quotes or backslashes.
  static std::string call(int id, const fs::path& pdf, const fs::path& out) {
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
           R"(,"method":"tools/call","params":{"name":"convert_pdf","arguments":{"path":")" + pdf.string() +
           R"(","output_folder":")" + out.string() + "\"}}}\n";
  }

  // Returns while the server is still running, which lets a test start two before waiting for
  // either. Input comes from a file, so the server meets its end after the last request.
  Started serve(const std::string& input) { return Started({server_, {}, home_.string(), "", input}, next_io()); }

  std::string server_;
  fs::path statements_;
};

// The ASSERT macros need a void function, so a line that does not parse is reported by EXPECT and
// a default value is returned in place of reading an empty result.
json::Value reply_result(const std::string& line) {
  auto reply = json::parse(line);
  EXPECT_TRUE(reply.has_value()) << line;
  return reply ? *reply->find("result") : json::Value();
}

TEST_F(SessionTest, GrantedFolderConvertsAndTheCallIsLogged) {
  ASSERT_EQ(agent({"on"}).status, 0);
  ASSERT_EQ(agent({"grant", statements_.string()}).status, 0);

  auto done = serve(call(1, statements_ / "march.pdf", statements_ / "out")).finish();
  ASSERT_EQ(done.status, 0) << done.err;
  const json::Value result = reply_result(done.out);
  EXPECT_EQ(*result.find("isError"), json::Value(false)) << done.out;
  const std::string text = *(*result.find("content")->as_array())[0].find("text")->as_string();
  EXPECT_EQ(text.find("marks"), std::string::npos) << text;
  EXPECT_NE(text.find("\"verdict\": \"TIE\""), std::string::npos) << text;
  EXPECT_TRUE(text.starts_with("{\n  \"exit_code\": 0,\n  \"records\": [\n")) << text;

  const std::string log = data_file("agent-log.json");
  auto entries = agent_files::load_log(data_.string());
  ASSERT_EQ(entries.size(), 1u) << log;
  // The time comes from the entry just loaded, as the test does not control the server's clock.
  // The rest of the file is compared exactly, with one file counted and one written from the
  // engine's single record.
  EXPECT_EQ(log, "[\n  {\n    \"ts\": " + std::to_string(entries[0].ts) +
                     ",\n    \"tool\": \"convert_pdf\",\n    \"files\": 1,\n    \"written\": 1,\n    \"out\": \"" +
                     (statements_ / "out").string() + "\"\n  }\n]");
}

TEST_F(SessionTest, RefusalsRunNothingAndLogNothing) {
  // Access off.
  auto off = serve(call(1, home_ / "Downloads/a.pdf", home_ / "Downloads")).finish();
  EXPECT_EQ(*reply_result(off.out).find("isError"), json::Value(true)) << off.out;

  // On, but a link inside the granted folder leads out of it.
  ASSERT_EQ(agent({"on"}).status, 0);
  ASSERT_EQ(agent({"grant", statements_.string()}).status, 0);
  put(root_ / "Private/secret.pdf", "%PDF-1.4");
  // By its text, escape/secret.pdf lies inside the granted folder, but it resolves to Private. The
  // refusal shows that links are followed before the grant is checked.
  fs::create_directory_symlink(root_ / "Private", statements_ / "escape");
  auto linked = serve(call(2, statements_ / "escape/secret.pdf", statements_ / "out")).finish();
  const json::Value result = reply_result(linked.out);
  EXPECT_EQ(*result.find("isError"), json::Value(true)) << linked.out;
  EXPECT_TRUE((*result.find("content")->as_array())[0].find("text")->as_string()->starts_with(
      "Pallix cannot reach " + (statements_ / "escape/secret.pdf").string() + ". "));
  // Both calls were refused before the engine ran, so no log may have been created.
  EXPECT_FALSE(fs::exists(data_ / "agent-log.json"));
}

TEST_F(SessionTest, TwoServersRecordingAtOnceLeaveTheTwentyNewest) {
  ASSERT_EQ(agent({"on"}).status, 0);
  ASSERT_EQ(agent({"grant", statements_.string()}).status, 0);
  // Each server makes far more calls than the 20 entries the log keeps, so old entries are being
  // dropped while both are writing.
  constexpr int kCalls = 100;
  std::string first, second;
  for (int i = 0; i < kCalls; ++i) {
    first += call(i, statements_ / "march.pdf", statements_ / ("a" + std::to_string(i)));
    second += call(i, statements_ / "march.pdf", statements_ / ("b" + std::to_string(i)));
  }
  // Both servers are started before either is waited for, so that their runs can overlap. Output
  // goes to files, so the second is not held up while the first is being waited for.
  auto a = serve(first);
  auto b = serve(second);
  const Finished done[] = {a.finish(), b.finish()};
  for (const auto& d : done) {
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.err, "");
    // One reply line is expected for each request.
    EXPECT_EQ(std::count(d.out.begin(), d.out.end(), '\n'), kCalls);
  }
  auto entries = agent_files::load_log(data_.string());
  ASSERT_EQ(entries.size(), 20u) << data_file("agent-log.json");
  // Each server's surviving entries are its newest calls, without gaps.
  int next[2] = {kCalls - 1, kCalls - 1};
  for (const auto& e : entries) {
    const int who = fs::path(e.out).filename().string().starts_with('a') ? 0 : 1;
    const std::string expected = (statements_ / ((who == 0 ? "a" : "b") + std::to_string(next[who]--))).string();
    EXPECT_EQ(e.out, expected);
  }
}

}  // namespace
}  // namespace pallix::testing
