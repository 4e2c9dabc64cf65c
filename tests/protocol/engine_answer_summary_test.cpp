/*
 * Checks the way from the engine's output lines to the text a tool call returns.
 * summarise_engine_answer turns lines into records and counts, strip_marks takes "marks" members
 * out of a JSON value, answer_text writes an exit code and records as indented JSON, and
 * tool_result wraps a text with its error flag. Results are compared as written JSON, so key order
 * and number format are part of what is checked.
 */
#include "protocol/engine_answer_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/tool_result.h"

namespace pallix::protocol {
namespace {

// Bad text in a table fails the test but still returns a default value, so the remaining cases run
// and an empty result is never dereferenced.
json::Value value_of(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << text;
  return v ? *v : json::Value();
}

TEST(EngineAnswerSummary, KeepsEveryLineThatIsOneJsonValue) {
  // Nine lines go in and five records come out, in input order. The empty line, the plain text,
  // the line with two values and the cut-off object are dropped without an error.
  const EngineAnswerSummary d = summarise_engine_answer({
      "",
      "not json",
      "  {\"b\":1,\"a\":2}\r\t",  // JSON white space around is fine; keys come out sorted
      "{\"a\":1} {\"b\":2}",      // two values on one line
      "42",
      "[1,\"x\"]",
      "null",
      "{\"a\":1,\"a\":2}",  // the last repeated member wins
      "{\"a\":",
  });
  std::vector<std::string> written;
  for (const auto& r : d.records) written.push_back(json::write_compact(r));
  EXPECT_EQ(written, (std::vector<std::string>{R"({"a":2,"b":1})", "42", R"([1,"x"])", "null", R"({"a":2})"}));
  EXPECT_EQ(d.files, 0u);
  EXPECT_EQ(d.written, 0u);
}

TEST(EngineAnswerSummary, CountsFilesAndWrittenAtTheTopLevelOnly) {
  struct Case {
    std::string_view line;
    std::uint32_t files;
    std::uint32_t written;
  };
  // A line counts as written only if it is also a file record and wrote_output is the JSON value
  // true; the string "true" and the number 1 do not count. Lines that count for nothing are still
  // kept as records.
  const Case cases[] = {
      {R"({"type":"file","wrote_output":true})", 1, 1},
      {R"({"type":"file","wrote_output":false})", 1, 0},
      {R"({"type":"file","wrote_output":"true"})", 1, 0},
      {R"({"type":"file","wrote_output":1})", 1, 0},
      {R"({"type":"file"})", 1, 0},
      {R"({"type":"File","wrote_output":true})", 0, 0},
      {R"({"type":"file ","wrote_output":true})", 0, 0},
      {R"({"type":["file"],"wrote_output":true})", 0, 0},
      {R"({"wrote_output":true})", 0, 0},
      {R"({"inner":{"type":"file","wrote_output":true}})", 0, 0},
      {R"([{"type":"file","wrote_output":true}])", 0, 0},
      // "marks" is stripped after counting, so a file record's marks never matter.
      {R"({"type":"file","wrote_output":true,"marks":{"type":"x"}})", 1, 1},
  };
  for (const auto& c : cases) {
    const EngineAnswerSummary d = summarise_engine_answer({std::string(c.line)});
    EXPECT_EQ(d.records.size(), 1u) << c.line;
    EXPECT_EQ(d.files, c.files) << c.line;
    EXPECT_EQ(d.written, c.written) << c.line;
  }
  // Counts add up over lines without removing duplicates: the first case appears twice, giving 1 +
  // 1 + 1 files and 1 + 0 + 1 written.
  const EngineAnswerSummary all =
      summarise_engine_answer({std::string(cases[0].line), std::string(cases[1].line), std::string(cases[0].line)});
  EXPECT_EQ(all.files, 3u);
  EXPECT_EQ(all.written, 2u);
}

TEST(StripMarks, RemovesMarksAtEveryDepthAndNothingElse) {
  struct Case {
    std::string_view before;
    std::string_view after;
  };
  // A "marks" member goes with its whole value, whatever its type, and an object left with no
  // members stays as {}. Only keys spelled exactly so match; the string "marks" as a value is
  // kept.
  const Case cases[] = {
      {R"({"marks":5,"mark":1})", R"({"mark":1})"},
      {R"({"a":[{"b":{"marks":[1],"c":2}}]})", R"({"a":[{"b":{"c":2}}]})"},
      {R"([{"marks":null},[{"marks":{"marks":1}}]])", R"([{},[{}]])"},
      {R"({"Marks":1,"marks ":2})", R"({"Marks":1,"marks ":2})"},
      {R"("marks")", R"("marks")"},
      {R"(["marks"])", R"(["marks"])"},
  };
  for (const auto& c : cases) {
    json::Value v = value_of(c.before);
    strip_marks(v);
    EXPECT_EQ(json::write_compact(v), c.after) << c.before;
  }
}

TEST(ToolResult, IsOneTextItemAndTheErrorFlag) {
  EXPECT_EQ(json::write_compact(tool_result("abc", true)),
            R"({"content":[{"text":"abc","type":"text"}],"isError":true})");
  EXPECT_EQ(json::write_compact(tool_result("", false)), R"({"content":[{"text":"","type":"text"}],"isError":false})");
}

TEST(AnswerText, IsTheIndentedExitCodeAndRecords) {
  EXPECT_EQ(answer_text(0, {}), "{\n  \"exit_code\": 0,\n  \"records\": []\n}");
  // The input's odd spellings show what is normalised: keys are sorted, 1E3 becomes 1000.0 and an
  // empty object stays on one line. 18446744073709551615 is 2^64 - 1, which a double could not
  // hold exactly, so it must pass through as an integer.
  EXPECT_EQ(answer_text(0, summarise_engine_answer(
                               {R"({"wrote_output":true,"type":"file","n":1E3,"e":{},"big":18446744073709551615})"})
                               .records),
            "{\n"
            "  \"exit_code\": 0,\n"
            "  \"records\": [\n"
            "    {\n"
            "      \"big\": 18446744073709551615,\n"
            "      \"e\": {},\n"
            "      \"n\": 1000.0,\n"
            "      \"type\": \"file\",\n"
            "      \"wrote_output\": true\n"
            "    }\n"
            "  ]\n"
            "}");
}

}  // namespace
}  // namespace pallix::protocol
