/*
 * Feeds argument lists to parse_arguments, which returns either a parsed command with its options
 * or an error text. Accepted lists are compared option by option, refused ones by a phrase their
 * message must contain. The job count has its own test, because the table of accepted forms does
 * not compare it.
 */
#include "job/arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace pallix::engine {
namespace {

// Lets a test pass a braced list. The vector ends with the call, but its views point at string
// literals, which outlive it. The program's name is not part of the list.
std::expected<ParsedCommand, std::string> parse(std::vector<std::string_view> args) { return parse_arguments(args); }

TEST(Arguments, TheServersFullFormAndHandWrittenForms) {
  struct Case {
    std::vector<std::string_view> args;
    // Filled by position: input, output folder, format, mode, report, json. The closing "false,
    // true" of the first case thus means no report and JSON on.
    JobOptions want;
  };
  // The third case shows the defaults: excel, keep, report on, JSON off. In the last, "--" ends
  // the options, so a name starting with a dash is taken as the input.
  const Case cases[] = {
      {{"/in/a.pdf", "-o", "/out", "--format", "both", "--mode", "text", "--no-report", "--json"},
       {"/in/a.pdf", "/out", OutputFormat::both, WordMode::text, false, true}},
      {{"/in", "-o", "/out", "--format", "excel", "--mode", "keep", "--json"},
       {"/in", "/out", OutputFormat::excel, WordMode::keep, true, true}},
      {{"a.pdf", "-o", "out"}, {"a.pdf", "out", OutputFormat::excel, WordMode::keep, true, false}},
      {{"-o", "out", "--format", "word", "a.pdf"}, {"a.pdf", "out", OutputFormat::word, WordMode::keep, true, false}},
      {{"-o", "out", "--", "-odd name.pdf"},
       {"-odd name.pdf", "out", OutputFormat::excel, WordMode::keep, true, false}},
  };
  for (const Case& c : cases) {
    auto parsed = parse(c.args);
    // Stops here on a refusal, since reading the options of a failed parse is undefined.
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(parsed->command, Command::convert);
    const JobOptions& o = parsed->options;
    EXPECT_EQ(o.input, c.want.input);
    EXPECT_EQ(o.output_folder, c.want.output_folder);
    EXPECT_EQ(o.format, c.want.format);
    EXPECT_EQ(o.mode, c.want.mode);
    EXPECT_EQ(o.report, c.want.report);
    EXPECT_EQ(o.json, c.want.json);
  }
}

TEST(Arguments, JobsIsOnePerCoreUnlessANumberIsGiven) {
  // 0 marks that no number was given; it cannot be asked for, as "--jobs 0" is refused below.
  EXPECT_EQ(parse({"a.pdf", "-o", "out"})->options.jobs, 0);
  EXPECT_EQ(parse({"a.pdf", "-o", "out", "--jobs", "1"})->options.jobs, 1);
  EXPECT_EQ(parse({"--jobs", "256", "a.pdf", "-o", "out"})->options.jobs, 256);
}

TEST(Arguments, HelpAndVersionWinWhereverTheyStand) {
  EXPECT_EQ(parse({"--help"})->command, Command::help);
  // Help wins although an unknown option comes before it and no output folder is given.
  EXPECT_EQ(parse({"a.pdf", "--bogus", "-h"})->command, Command::help);
  EXPECT_EQ(parse({"--version"})->command, Command::version);
  // Compared whole, newline included. The end-to-end test expects the same text from the program,
  // so a new version number must be changed in both.
  EXPECT_EQ(version_text(), "pallix-core 0.2.15\n");
  EXPECT_NE(usage_text().find("pallix-core INPUT -o OUTPUT_FOLDER"), std::string::npos);
}

TEST(Arguments, MistakesAreNamed) {
  struct Case {
    std::vector<std::string_view> args;
    std::string phrase;
  };
  // Values must match exactly: "Excel" and "keep " are refused for a capital and a trailing space.
  // "-3" is taken as the value of --jobs, not as an unknown option, and 257 is the first number
  // above the range.
  const Case cases[] = {
      {{}, "No input given"},
      {{"-o", "out"}, "No input given"},
      {{"a.pdf"}, "No output folder given"},
      {{"a.pdf", "-o"}, "-o needs a value"},
      {{"a.pdf", "-o", ""}, "must not be empty"},
      {{"a.pdf", "-o", "x", "-o", "y"}, "given twice"},
      {{"a.pdf", "b.pdf", "-o", "out"}, "Only one input"},
      {{"a.pdf", "-o", "out", "--format", "Excel"}, "--format must be excel, word or both, not 'Excel'"},
      {{"a.pdf", "-o", "out", "--format"}, "--format needs a value"},
      {{"a.pdf", "-o", "out", "--format", "word", "--format", "excel"}, "--format is given twice"},
      {{"a.pdf", "-o", "out", "--mode", "keep "}, "--mode must be keep or text, not 'keep '"},
      {{"a.pdf", "-o", "out", "--pages", "1"}, "Unknown option '--pages'"},
      {{"a.pdf", "-o", "out", "--jobs"}, "--jobs needs a value"},
      {{"a.pdf", "-o", "out", "--jobs", "0"}, "--jobs must be a whole number from 1 to 256, not '0'"},
      {{"a.pdf", "-o", "out", "--jobs", "-3"}, "not '-3'"},
      {{"a.pdf", "-o", "out", "--jobs", "four"}, "not 'four'"},
      {{"a.pdf", "-o", "out", "--jobs", "2.5"}, "not '2.5'"},
      {{"a.pdf", "-o", "out", "--jobs", "257"}, "not '257'"},
      {{"a.pdf", "-o", "out", "--jobs", "99999999999"}, "not '99999999999'"},
      {{"a.pdf", "-o", "out", "--jobs", "2", "--jobs", "3"}, "--jobs is given twice"},
  };
  for (const Case& c : cases) {
    auto parsed = parse(c.args);
    ASSERT_FALSE(parsed.has_value()) << c.phrase;
    EXPECT_NE(parsed.error().find(c.phrase), std::string::npos) << parsed.error();
    // Whatever the mistake, the message must also mention --help.
    EXPECT_NE(parsed.error().find("--help"), std::string::npos) << parsed.error();
  }
}

}  // namespace
}  // namespace pallix::engine
