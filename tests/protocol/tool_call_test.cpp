/*
 * Sends JSON tool requests through call() to a FakeHost and checks the answer's text, its error
 * flag and the order in which the host was asked. Requests are parsed by params_from, and
 * outcome_of reduces the result to an Outcome. The host's record of its calls shows how far a
 * request got along the sequence switch_on, reach, exists, run_engine, now, record. One host
 * serves all the cases of a test, so loops that compare its calls or log clear them before each
 * case.
 */
#include "protocol/tool_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "pallix_json/json.h"

namespace pallix::protocol {
namespace {

using testing::FakeHost;
using Calls = std::vector<std::string>;

// Compared as a whole, so a change to the wording of the refusal has to be repeated here.
constexpr std::string_view kAccessOff =
    "AI assistant access is off. Turn on 'Let AI assistants use Pallix on this Mac' in Pallix's Settings, "
    "then ask again. Nothing was converted.";

// A parse failure is recorded without ending the test, and the default value returned then spares
// the caller from dereferencing an empty result.
json::Value params_from(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << text;
  return v ? *v : json::Value();
}

// The text and error flag of a tool result, checking its shape on the way.
struct Outcome {
  std::string text;
  bool is_error = false;
};

// Accepts a result with exactly two members, "content" and "isError", where the content is an
// array of one item. If either is missing or of the wrong kind, the failure is recorded and an
// empty Outcome comes back with is_error false.
Outcome outcome_of(const json::Value& result) {
  const json::Object* o = result.as_object();
  EXPECT_TRUE(o && o->size() == 2) << json::write_compact(result);
  const json::Value* content = result.find("content");
  const json::Value* is_error = result.find("isError");
  // as_bool() is tested here for whether the value is a boolean at all; its true or false is only
  // read by the dereference in the return below.
  if (!content || !content->as_array() || content->as_array()->size() != 1 || !is_error || !is_error->as_bool()) {
    ADD_FAILURE() << json::write_compact(result);
    return {};
  }
  const json::Value& item = content->as_array()->front();
  EXPECT_EQ(item.find("type") ? *item.find("type") : json::Value(), json::Value("text"));
  const std::string* text = item.find("text") ? item.find("text")->as_string() : nullptr;
  // A missing or non-string text becomes an empty string, which then fails the caller's comparison
  // with the expected message.
  return {text ? *text : std::string(), *is_error->as_bool()};
}

// The host knows one folder holding one PDF; "{dir}" and "{pdf}" in a case stand for them.
class ToolCall : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.folders = {dir_};
    host_.files = {pdf_};
  }

  Outcome run(std::string_view params) { return outcome_of(call(params_from(params), host_)); }
  // Each search starts again from the front, which ends only because neither path contains a
  // placeholder. Both placeholders are 5 characters long, hence the fixed count. The paths go into
  // JSON text unescaped, so they must hold no quotes or backslashes.
  std::string with_pdf(std::string_view text) {
    std::string s(text);
    for (auto at = s.find("{pdf}"); at != std::string::npos; at = s.find("{pdf}")) s.replace(at, 5, pdf_);
    for (auto at = s.find("{dir}"); at != std::string::npos; at = s.find("{dir}")) s.replace(at, 5, dir_);
    return s;
  }

  // Must stay declared before pdf_, whose initialiser reads it; members are initialised in
  // declaration order.
  const std::string dir_ = "/Users/someone/Downloads";
  const std::string pdf_ = dir_ + "/a.pdf";
  FakeHost host_;
};

TEST_F(ToolCall, UnknownToolIsRefusedBeforeAnythingElseNamingItAsSent) {
  struct Case {
    std::string_view params;
    std::string_view message;
  };
  const Case cases[] = {
      {R"({"name":"Convert_PDF","arguments":{}})", "Pallix has no tool named 'Convert_PDF'."},
      {R"({"name":"convert_pdf "})", "Pallix has no tool named 'convert_pdf '."},
      {R"({"name":""})", "Pallix has no tool named ''."},
      {R"({"arguments":{"path":"/x"}})", "Pallix has no tool named ''."},
      {R"({"name":7})", "Pallix has no tool named ''."},
      {R"(null)", "Pallix has no tool named ''."},
      {R"(["convert_pdf"])", "Pallix has no tool named ''."},
  };
  // With access off as well, the message about the name and the empty call list together show that
  // the name is judged before the switch is even asked.
  host_.access_on = false;
  for (const auto& c : cases) {
    host_.calls.clear();
    const Outcome o = run(c.params);
    EXPECT_TRUE(o.is_error);
    EXPECT_EQ(o.text, c.message);
    EXPECT_EQ(host_.calls, Calls{}) << c.params;
  }
}

TEST_F(ToolCall, AccessOffStopsBeforeReachFilesAndEngine) {
  host_.access_on = false;
  for (std::string_view tool : {"convert_pdf", "convert_batch"}) {
    host_.calls.clear();
    // Carries both "path" and "folder", so the arguments are complete for either tool and only the
    // switch can cause the refusal.
    const Outcome o = run(with_pdf(R"({"name":")" + std::string(tool) +
                                   R"(","arguments":{"path":"{pdf}","folder":"{dir}","output_folder":"/o"}})"));
    EXPECT_TRUE(o.is_error);
    EXPECT_EQ(o.text, kAccessOff);
    EXPECT_EQ(host_.calls, Calls{"switch_on"});
  }
}

TEST_F(ToolCall, ReachRefusalComesBeforeTheExistenceTest) {
  host_.reach_answer = std::unexpected(std::string("Pallix cannot reach /elsewhere/missing.pdf. ..."));
  const Outcome o =
      run(R"({"name":"convert_pdf","arguments":{"path":" /elsewhere/missing.pdf\n","output_folder":"/o"}})");
  EXPECT_TRUE(o.is_error);
  EXPECT_EQ(o.text, "Pallix cannot reach /elsewhere/missing.pdf. ...");
  // "exists" is absent, so a path out of reach gets the same answer whether or not a file is
  // there.
  EXPECT_EQ(host_.calls, (Calls{"switch_on", "reach"}));
  // Both paths reach the host without their surrounding blanks, the input before the output
  // folder.
  EXPECT_EQ(host_.reached_paths, (Calls{"/elsewhere/missing.pdf", "/o"}));
}

TEST_F(ToolCall, ReachGetsOnlyThePathsGivenAsNonBlankStrings) {
  struct Case {
    std::string_view params;
    Calls paths;
    std::string_view message;
  };
  // Arguments that are absent, null or a plain string count as an empty object, and a path that is
  // blank or not a string counts as not given. Reach is still asked in each case, if need be with
  // an empty list.
  const Case cases[] = {
      {R"({"name":"convert_pdf","arguments":{}})", {}, "'path' is required."},
      {R"({"name":"convert_pdf"})", {}, "'path' is required."},
      {R"({"name":"convert_pdf","arguments":"path=/x"})", {}, "'path' is required."},
      {R"({"name":"convert_batch","arguments":null})", {}, "'folder' is required."},
      {R"({"name":"convert_pdf","arguments":{"path":" \t","output_folder":5}})", {}, "'path' is required."},
      {R"({"name":"convert_pdf","arguments":{"output_folder":" /o "}})", {"/o"}, "'path' is required."},
      // The batch tool's input is "folder"; a "path" is ignored for it.
      {R"({"name":"convert_batch","arguments":{"path":"/p","output_folder":"/o"}})", {"/o"}, "'folder' is required."},
      {R"({"name":"convert_pdf","arguments":{"path":"/no/such.pdf"}})", {"/no/such.pdf"}, "No PDF at /no/such.pdf."},
  };
  for (const auto& c : cases) {
    host_.calls.clear();
    // A marker that no case expects. Where the expected list is empty, it proves that reach was
    // called with no paths rather than not called at all.
    host_.reached_paths = {"untouched"};
    const Outcome o = run(c.params);
    EXPECT_TRUE(o.is_error);
    EXPECT_EQ(o.text, c.message) << c.params;
    EXPECT_EQ(host_.reached_paths, c.paths) << c.params;
    // The input is looked up only when it was given, and only after reach agreed.
    Calls expected{"switch_on", "reach"};
    // Only the last case gives an input, so it alone goes on to the lookup; the others stop once
    // reach has agreed.
    if (c.message.starts_with("No PDF")) expected.emplace_back("exists");
    EXPECT_EQ(host_.calls, expected) << c.params;
  }
}

TEST_F(ToolCall, EngineFailureIsRefusedAndNotLogged) {
  host_.engine_answer =
      std::unexpected(std::string("could not start Pallix's engine: Permission denied (os error 13)"));
  const Outcome o = run(with_pdf(R"({"name":"convert_pdf","arguments":{"path":"{pdf}","output_folder":"/o"}})"));
  EXPECT_TRUE(o.is_error);
  EXPECT_EQ(o.text, "could not start Pallix's engine: Permission denied (os error 13)");
  // The sequence ends at the engine: "now" and "record" belong to runs that took place, and here
  // none started.
  EXPECT_EQ(host_.calls, (Calls{"switch_on", "reach", "exists", "run_engine"}));
  EXPECT_TRUE(host_.log.empty());
}

TEST_F(ToolCall, SuccessfulRunIsSummarisedLoggedAndAnswered) {
  // Mixes what the engine may print: two file records, a line that is not JSON and a summary. The
  // answer below drops the non-JSON line, removes "marks" at the top level and inside tables, and
  // puts the keys in alphabetical order.
  host_.engine_answer =
      EngineRun{{R"({"wrote_output":true,"type":"file","marks":[1],"tables":[{"marks":{},"verdict":"TIE"}]})",
                 "progress: not json", R"({"type":"file","wrote_output":false})", R"({"type":"summary","files":2})"},
                0};
  const Outcome o = run(with_pdf(
      R"({"name":"convert_pdf","arguments":{"path":" {pdf} ","output_folder":"  /out dir\t","format":"both","check_report":false}})"));
  EXPECT_FALSE(o.is_error);
  EXPECT_EQ(o.text,
            "{\n"
            "  \"exit_code\": 0,\n"
            "  \"records\": [\n"
            "    {\n"
            "      \"tables\": [\n"
            "        {\n"
            "          \"verdict\": \"TIE\"\n"
            "        }\n"
            "      ],\n"
            "      \"type\": \"file\",\n"
            "      \"wrote_output\": true\n"
            "    },\n"
            "    {\n"
            "      \"type\": \"file\",\n"
            "      \"wrote_output\": false\n"
            "    },\n"
            "    {\n"
            "      \"files\": 2,\n"
            "      \"type\": \"summary\"\n"
            "    }\n"
            "  ]\n"
            "}");
  EXPECT_EQ(host_.calls, (Calls{"switch_on", "reach", "exists", "run_engine", "now", "record"}));
  EXPECT_EQ(host_.reached_paths, (Calls{pdf_, "/out dir"}));
  // "format" is passed on as sent, the absent "mode" becomes "keep", and "check_report" set to
  // false adds --no-report.
  EXPECT_EQ(host_.engine_arguments,
            (Calls{pdf_, "-o", "/out dir", "--format", "both", "--mode", "keep", "--no-report", "--json"}));
  // Has to be an ASSERT, since the next check indexes the log. The expected 2 and 1 match the two
  // file records, of which one has wrote_output true.
  ASSERT_EQ(host_.log.size(), 1u);
  // The log keeps the output folder exactly as sent, blanks and all.
  EXPECT_EQ(host_.log[0], (LogEntry{1'700'000'000, "convert_pdf", 2, 1, "  /out dir\t"}));
}

TEST_F(ToolCall, NonZeroExitWithNoOutputIsStillASuccessAndLogged) {
  // The exit code is reported inside the answer and does not set the error flag: 3 with no lines
  // still gives a success with an empty records array.
  host_.engine_answer = EngineRun{{}, 3};
  const Outcome o = run(with_pdf(R"({"name":"convert_batch","arguments":{"folder":"{dir}","output_folder":"/o"}})"));
  EXPECT_FALSE(o.is_error);
  EXPECT_EQ(o.text, "{\n  \"exit_code\": 3,\n  \"records\": []\n}");
  // For the batch tool the engine's first argument is the folder, in the place where convert_pdf
  // puts the PDF.
  EXPECT_EQ(host_.engine_arguments.front(), dir_);
  ASSERT_EQ(host_.log.size(), 1u);
  EXPECT_EQ(host_.log[0], (LogEntry{1'700'000'000, "convert_batch", 0, 0, "/o"}));
}

TEST_F(ToolCall, SignalledEngineReportsMinusOne) {
  // "[1,2]" is valid JSON though not an object, and it is kept as a record. The members after the
  // exit code stay at their defaults, and the answer then has no "stopped" entry.
  host_.engine_answer = EngineRun{{"[1,2]"}, -1};
  const Outcome o = run(with_pdf(R"({"name":"convert_pdf","arguments":{"path":"{pdf}","output_folder":"/o"}})"));
  EXPECT_FALSE(o.is_error);
  EXPECT_EQ(o.text, "{\n  \"exit_code\": -1,\n  \"records\": [\n    [\n      1,\n      2\n    ]\n  ]\n}");
}

// An engine that did not end on its own never leaves the assistant with a bare
// -1: a sentence says what stopped it.
TEST_F(ToolCall, EngineEndedByASignalIsExplained) {
  struct Case {
    EngineRun run;
    std::string stopped;
  };
  const std::string before = "Pallix's engine stopped before it finished: ";
  const std::string after = ". The records show what it finished; nothing else was converted.";
  // The last member picks the sentence: true gives the memory wording and leaves out signal 9,
  // false names the signal by its number.
  const Case cases[] = {
      {EngineRun{{}, -1, 9, true}, before + "it ran out of the memory it may use" + after},
      {EngineRun{{}, -1, 11, false}, before + "it was killed by signal 11" + after},
  };
  for (const auto& c : cases) {
    host_.engine_answer = c.run;
    const Outcome o = run(with_pdf(R"({"name":"convert_pdf","arguments":{"path":"{pdf}","output_folder":"/o"}})"));
    EXPECT_FALSE(o.is_error);
    EXPECT_EQ(o.text, "{\n  \"exit_code\": -1,\n  \"records\": [],\n  \"stopped\": \"" + c.stopped + "\"\n}");
  }
}

// A cancelled run is still logged with what it finished, and the assistant is
// told it was cancelled and what stays in the output folder.
TEST_F(ToolCall, CancelledRunIsLoggedAndRefusedSayingWhatWasWritten) {
  const std::string file = R"({"type":"file","wrote_output":true})";
  struct Case {
    std::vector<std::string> lines;
    std::uint32_t written;
    std::string_view text;
  };
  // None, one and two files cover the three wordings: nothing written, the singular "file
  // finished" and the plural "files finished".
  const Case cases[] = {
      {{}, 0, "The call was cancelled, so Pallix stopped the conversion. Nothing was written."},
      {{file},
       1,
       "The call was cancelled, so Pallix stopped the conversion. 1 file finished before then is in the output "
       "folder."},
      {{file, file},
       2,
       "The call was cancelled, so Pallix stopped the conversion. 2 files finished before then are in the output "
       "folder."},
  };
  for (const auto& c : cases) {
    host_.calls.clear();
    host_.log.clear();
    // The exit code is -1, as for an engine ended by a signal; the cancelled flag is what turns
    // the answer into a refusal.
    host_.engine_answer = EngineRun{.lines = c.lines, .exit_code = -1, .cancelled = true};
    const Outcome o = run(with_pdf(R"({"name":"convert_batch","arguments":{"folder":"{dir}","output_folder":"/o"}})"));
    EXPECT_TRUE(o.is_error);
    EXPECT_EQ(o.text, c.text);
    // Unlike an engine that could not start, a cancelled run goes on to "now" and "record"
    // although its answer is an error.
    EXPECT_EQ(host_.calls, (Calls{"switch_on", "reach", "exists", "run_engine", "now", "record"}));
    ASSERT_EQ(host_.log.size(), 1u);
    EXPECT_EQ(host_.log[0].written, c.written);
  }
  // Needs no host, yet outcome_of holds it to the same result shape as the answers of call().
  EXPECT_EQ(outcome_of(cancelled_before_start()).text,
            "The call was cancelled before it started. Nothing was converted.");
}

}  // namespace
}  // namespace pallix::protocol
