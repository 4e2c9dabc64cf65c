/*
 * Checks how a tool call's JSON arguments become the engine's command line, or the message that
 * refuses them. Each case is a row of a table: run expands the folder placeholder, parses the JSON
 * and calls engine_args with a FakeHost that knows a few paths. One test covers accepted arguments
 * and their defaults, the other the refusals and which of several faults is reported first.
 */
#include "protocol/engine_args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "pallix_json/json.h"

namespace pallix::protocol {
namespace {

using Args = std::vector<std::string>;

// The host knows a folder holding a.pdf, notes.txt (any extension passes) and
// a sub-folder. "{d}" in a case stands for the folder's path.
class EngineArgs : public ::testing::Test {
 protected:
  // FakeHost compares paths as plain strings, so the sub-folder is listed with and without its
  // trailing slash. The fixture is built anew for each test, so no host state carries over.
  void SetUp() override {
    host_.files = {expand("{d}/a.pdf"), expand("{d}/notes.txt")};
    host_.folders = {expand("{d}/sub"), expand("{d}/sub/")};
  }

  // Replaces every "{d}", three characters long: "{d}/a.pdf" becomes
  // "/Users/someone/Downloads/a.pdf". The search resumes at the start of the inserted text, so
  // kDir must never contain "{d}" or the loop would not end.
  static std::string expand(std::string_view text) {
    std::string s(text);
    for (auto at = s.find("{d}"); at != std::string::npos; at = s.find("{d}", at)) s.replace(at, 3, kDir);
    return s;
  }
  static Args expand(const Args& args) {
    Args out;
    for (const auto& a : args) out.push_back(expand(a));
    return out;
  }
  // The key names the argument that holds the input and so decides what must exist there: a file
  // for "path", a directory for "folder". Arguments that do not parse fail the test, and a default
  // value is passed on in their place.
  std::expected<Args, std::string> run(std::string_view arguments, std::string_view key) {
    auto parsed = json::parse(expand(arguments));
    EXPECT_TRUE(parsed) << arguments;
    return engine_args(parsed ? *parsed : json::Value(), key, host_);
  }

  static constexpr std::string_view kDir = "/Users/someone/Downloads";
  testing::FakeHost host_;
};

TEST_F(EngineArgs, BuildsTheCommandLine) {
  struct Case {
    std::string_view arguments;
    std::string_view key;
    Args expected;
  };
  // The order is fixed: input, -o and output folder, --format, --mode, then --json last.
  // --no-report comes just before --json, and only for the JSON value false; 0 and the string
  // "false" leave the report on. With nothing given, the format is excel and the mode keep.
  const Case cases[] = {
      {R"({"path":"{d}/a.pdf","output_folder":"/out"})",
       "path",
       {"{d}/a.pdf", "-o", "/out", "--format", "excel", "--mode", "keep", "--json"}},
      // Blanks of every kind around paths go; the output folder need not exist.
      {R"({"path":" \u3000{d}/a.pdf\t\n","output_folder":"\u00a0/no/such/out "})",
       "path",
       {"{d}/a.pdf", "-o", "/no/such/out", "--format", "excel", "--mode", "keep", "--json"}},
      {R"({"path":"{d}/notes.txt","output_folder":"o","format":"both","word_mode":"text"})",
       "path",
       {"{d}/notes.txt", "-o", "o", "--format", "both", "--mode", "text", "--json"}},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":"word"})",
       "path",
       {"{d}/a.pdf", "-o", "/o", "--format", "word", "--mode", "keep", "--json"}},
      {R"({"folder":"{d}/sub/","output_folder":"/o","check_report":false})",
       "folder",
       {"{d}/sub/", "-o", "/o", "--format", "excel", "--mode", "keep", "--no-report", "--json"}},
      // Wrong JSON types count as absent and take the defaults.
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":3,"word_mode":null,"check_report":"false"})",
       "path",
       {"{d}/a.pdf", "-o", "/o", "--format", "excel", "--mode", "keep", "--json"}},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","check_report":0})",
       "path",
       {"{d}/a.pdf", "-o", "/o", "--format", "excel", "--mode", "keep", "--json"}},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","check_report":true,"extra":[1]})",
       "path",
       {"{d}/a.pdf", "-o", "/o", "--format", "excel", "--mode", "keep", "--json"}},
      // The word mode is checked and passed even for Excel only.
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":"excel","word_mode":"text"})",
       "path",
       {"{d}/a.pdf", "-o", "/o", "--format", "excel", "--mode", "text", "--json"}},
  };
  for (const auto& c : cases) {
    auto got = run(c.arguments, c.key);
    // Stops the test before *got is read from a result that holds an error; got.error() is
    // evaluated only when the check fails.
    ASSERT_TRUE(got) << c.arguments << " -> " << got.error();
    EXPECT_EQ(*got, expand(c.expected)) << c.arguments;
  }
}

TEST_F(EngineArgs, RefusesWithTheFirstFailedChecksMessage) {
  struct Case {
    std::string_view arguments;
    std::string_view key;
    std::string_view message;
  };
  // Many rows hold more than one fault, to pin the order of the checks: the row with missing.pdf
  // also lacks an output folder, yet the message is about the PDF. Paths are trimmed before they
  // are looked up and quoted, but format and word_mode are not, so " word" is refused. A wrong
  // string is refused even when empty, whereas a wrong JSON type takes the default.
  const Case cases[] = {
      {R"({})", "path", "'path' is required."},
      {R"(null)", "path", "'path' is required."},
      {R"(["{d}/a.pdf","/o"])", "path", "'path' is required."},
      {R"({"path":" \t "})", "path", "'path' is required."},
      {R"({"path":5,"output_folder":"/o"})", "path", "'path' is required."},
      {R"({"folder":""})", "folder", "'folder' is required."},
      {R"({"path":"{d}/missing.pdf"})", "path", "No PDF at {d}/missing.pdf."},
      {R"({"path":" {d}/sub "})", "path", "No PDF at {d}/sub."},
      {R"({"path":"{d}/a.pdf\u0000.txt","output_folder":"/o"})", "path", R"(No PDF at {d}/a.pdf\u0000.txt.)"},
      {R"({"folder":"{d}/a.pdf"})", "folder", "No folder at {d}/a.pdf."},
      {R"({"folder":"{d}/missing"})", "folder", "No folder at {d}/missing."},
      {R"({"path":"{d}/a.pdf"})", "path", "'output_folder' is required."},
      {R"({"path":"{d}/a.pdf","output_folder":"\u2003"})", "path", "'output_folder' is required."},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":"Excel"})", "path",
       R"(format must be one of ["excel", "word", "both"].)"},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":""})", "path",
       R"(format must be one of ["excel", "word", "both"].)"},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":" word"})", "path",
       R"(format must be one of ["excel", "word", "both"].)"},
      {R"({"path":"{d}/a.pdf","output_folder":"/o","word_mode":"keep "})", "path",
       R"(word_mode must be one of ["keep", "text"].)"},
      // Format is checked before the word mode.
      {R"({"path":"{d}/a.pdf","output_folder":"/o","format":"pdf","word_mode":"x"})", "path",
       R"(format must be one of ["excel", "word", "both"].)"},
  };
  for (const auto& c : cases) {
    auto got = run(c.arguments, c.key);
    ASSERT_FALSE(got) << c.arguments;
    // The table's raw string holds the six characters of the escape, not a NUL. std::string(1,
    // '\0') is needed for the swap, since "\0" taken as a C string has length zero and would
    // insert nothing.
    std::string expected = expand(c.message);
    // "\u0000" in the table is JSON for the NUL byte the message holds.
    if (auto at = expected.find("\\u0000"); at != std::string::npos) expected.replace(at, 6, std::string(1, '\0'));
    // The comparison covers the text after the NUL too. A path cut at the NUL would be a.pdf,
    // which the host knows, and would wrongly get past this check.
    EXPECT_EQ(got.error(), expected) << c.arguments;
  }
}

}  // namespace
}  // namespace pallix::protocol
