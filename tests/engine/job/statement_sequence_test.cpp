// A folder of a year of monthly statements of two accounts, German and British,
// run through the whole job: every closing balance is set against the next
// opening balance of the same account, the deliberate break is found, and the
// missing month is named. The fixtures come from statement_sequence_make.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "../write/read_back.h"
#include "job/run_job.h"
#include "job/stages.h"
#include "pallix_json/json.h"
#include "scratch_dir.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;

const std::string kSequence = std::string(PALLIX_TEST_FIXTURES) + "/statement_sequence";

std::string member(const json::Value& record, std::string_view key) {
  const json::Value* v = record.find(key);
  return v && v->as_string() ? *v->as_string() : std::string("-");
}

std::string gap_of(const json::Value& check) {
  const json::Value* gap = check.find("gap");
  if (!gap || !gap->as_array()) return "";
  std::string out;
  for (const json::Value& g : *gap->as_array()) out += " gap " + (g.as_string() ? *g.as_string() : "?");
  return out;
}

// The answer to converting a temporary copy of the folder.
std::string run_on_folder(const ScratchDir& dir, bool json) {
  std::filesystem::copy(kSequence, dir / "in");
  JobOptions options;
  options.input = dir / "in";
  options.output_folder = dir / "out";
  options.report = false;
  options.json = json;
  std::ostringstream out, err;
  EXPECT_EQ(run_job(options, standard_stages(), {out, err}), kAllConverted) << err.str();
  return out.str();
}

json::Value summary_of_folder(const ScratchDir& dir) {
  std::istringstream lines(run_on_folder(dir, true));
  std::string last;
  for (std::string line; std::getline(lines, line);) last = line;
  return json::parse(last).value_or(json::Value{});
}

TEST(StatementSequence, EveryContinuityCheckOfTheFolderIsRight) {
  ScratchDir dir;
  const json::Value summary = summary_of_folder(dir);
  ASSERT_EQ(member(summary, "type"), "summary");
  const json::Value* cross = summary.find("cross_checks");
  ASSERT_TRUE(cross && cross->as_array());

  const std::vector<std::string> german{"januar", "februar", "maerz",     "april",   "mai",      "juni",
                                        "juli",   "august",  "september", "oktober", "november", "dezember"};
  std::map<std::string, std::string> expected;  // "from>to" -> "account verdict gap"
  for (std::size_t m = 0; m + 1 < german.size(); ++m)
    expected["kontoauszug_" + german[m] + ".pdf>kontoauszug_" + german[m + 1] + ".pdf"] =
        std::string("DE89 3704 0044 0532 0130 00 ") + (german[m + 1] == "juli" ? "MISMATCH" : "TIE");
  const std::vector<std::string> british{"01", "02", "03", "05", "06", "07", "08", "09", "10", "11", "12"};
  // May opens where the missing April statement closed, so the check across the gap mismatches.
  for (std::size_t m = 0; m + 1 < british.size(); ++m)
    expected["statement_2024_" + british[m] + ".pdf>statement_2024_" + british[m + 1] + ".pdf"] =
        british[m] == "03" ? "41235678 MISMATCH gap 2024-04" : "41235678 TIE";

  std::map<std::string, std::string> found;
  for (const json::Value& check : *cross->as_array()) {
    EXPECT_EQ(member(check, "kind"), "continuity");
    const std::string verdict = member(check, "verdict");
    // The amounts are the ones printed, and they agree exactly when the check ties.
    EXPECT_NE(member(check, "closing"), "-");
    EXPECT_EQ(member(check, "closing") == member(check, "opening"), verdict == "TIE") << member(check, "from");
    found[member(check, "from") + ">" + member(check, "to")] = member(check, "account") + " " + verdict + gap_of(check);
  }
  EXPECT_EQ(found, expected);
}

TEST(StatementSequence, TheBreakShowsBothBalancesAsPrinted) {
  ScratchDir dir;
  const json::Value summary = summary_of_folder(dir);
  const json::Value* cross = summary.find("cross_checks");
  ASSERT_TRUE(cross && cross->as_array());
  for (const json::Value& check : *cross->as_array()) {
    if (member(check, "to") != "kontoauszug_juli.pdf") continue;
    EXPECT_EQ(member(check, "closing"), "9.342,66");
    EXPECT_EQ(member(check, "opening"), "9.442,66");
  }
}

TEST(StatementSequence, TheReadableAnswerSaysWhereTheBalancesDoNotCarryOver) {
  ScratchDir dir;
  const std::string answer = run_on_folder(dir, false);
  EXPECT_NE(answer.find("kontoauszug_juni.pdf -> kontoauszug_juli.pdf (DE89 3704 0044 0532 0130 00): closing 9.342,66, "
                        "next opening 9.442,66: MISMATCH\n"),
            std::string::npos)
      << answer;
  EXPECT_NE(answer.find("statement_2024_03.pdf -> statement_2024_05.pdf (41235678): closing 6,508.65, next opening "
                        "7,861.50: MISMATCH; no statement for 2024-04\n"),
            std::string::npos)
      << answer;
}

TEST(StatementSequence, TheWorkbooksOnBothSidesOfTheBreakListIt) {
  ScratchDir dir;
  run_on_folder(dir, false);
  for (const char* month : {"juni", "juli", "august"}) {
    const auto facts = testing::read_facts("dump_workbook.py", dir / ("out/kontoauszug_" + std::string(month) + ".xlsx"));
    std::vector<std::string> carried;  // "from to first second verdict" of each balance carried over
    for (int row = 1; row < 60; ++row) {
      const auto cell = [&](char column) {
        const auto it = facts.find("Checks!" + std::string(1, column) + std::to_string(row) + ".value");
        return it == facts.end() ? std::string() : it->second;
      };
      if (cell('A') == "\"Balance carried over\"")
        carried.push_back(cell('C') + " " + cell('D') + " " + cell('F') + " " + cell('G') + " " + cell('H'));
    }
    const std::string the_break =
        R"("kontoauszug_juni.pdf" "kontoauszug_juli.pdf" "9.342,66" "9.442,66" "MISMATCH")";
    EXPECT_EQ(carried.size(), 2u) << month;  // the statement before and the one after
    EXPECT_EQ(std::ranges::count(carried, the_break), std::string(month) == "august" ? 0 : 1) << month;
  }
}

}  // namespace
}  // namespace pallix::engine
