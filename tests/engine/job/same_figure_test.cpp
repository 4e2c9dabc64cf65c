// A folder of two annual reports and a half-year report, run through the whole
// job: net income and closing cash are set against each other within each
// report, the 2025 report's prior-year column against the 2024 report, the
// deliberate differences are found, and neither the segment note nor the
// half-year figures are paired. The fixtures come from same_figure_make.py.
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

const std::string kReports = std::string(PALLIX_TEST_FIXTURES) + "/same_figure";

// Ten income statement labels, spelled as the checks report them. Together with the 15 balance
// sheet and 11 cash flow labels they make the 36 pairings expected between the two annual reports,
// so a line added to or dropped from the fixtures has to change here too.
const std::vector<std::string> kIncome{"Revenue",         "Cost of sales",      "Gross profit",
                                       "Distribution costs", "Administrative expenses", "Operating profit",
                                       "Finance costs",   "Profit before tax",  "Income tax expense",
                                       "Net income"};
const std::vector<std::string> kBalance{
    "Property, plant and equipment", "Intangible assets", "Total non-current assets", "Inventories",
    "Trade receivables",             "Cash and cash equivalents", "Total current assets", "Total assets",
    "Share capital",                 "Retained earnings", "Total equity", "Borrowings", "Trade payables",
    "Total liabilities",             "Total equity and liabilities"};
// "Net income" is in this list and in kIncome, because both statements print it. It is therefore
// paired twice between the reports, and containers keyed by label have to be multimaps.
const std::vector<std::string> kCashFlow{"Net income",
                                         "Depreciation and amortisation",
                                         "Change in working capital",
                                         "Net cash from operating activities",
                                         "Purchase of property, plant and equipment",
                                         "Net cash used in investing activities",
                                         "Dividends paid",
                                         "Net cash used in financing activities",
                                         "Net increase in cash and cash equivalents",
                                         "Cash and cash equivalents at beginning of year",
                                         "Cash and cash equivalents at end of year"};

// Gives "-" for a missing field as well as for one that is not a string, so a malformed check
// shows up as a key that matches nothing expected instead of a null dereference.
std::string text_of(const json::Value* v) { return v && v->as_string() ? *v->as_string() : std::string("-"); }

// Returns what the job wrote to its answer stream, which the JSON tests read as one record per
// line. The exit code is checked with EXPECT, so after a failed run the caller still gets whatever
// was written. Callers pass their own stages to replace a single step of the job.
std::string run_on_folder(const std::string& in, const std::string& out, bool json, int jobs = 0,
                          const Stages& stages = standard_stages()) {
  JobOptions options;
  options.input = in;
  options.output_folder = out;
  options.report = false;
  options.json = json;
  options.jobs = jobs;
  std::ostringstream answer, err;
  EXPECT_EQ(run_job(options, stages, {answer, err}), kAllConverted) << err.str();
  return answer.str();
}

// "record: from > to | label | year | first, second" -> verdict, for every
// check of every record; the record is the file's name or "summary".
std::multimap<std::string, std::string> checks_in(const std::string& answer) {
  // A multimap, so that a check reported twice stays twice and breaks the comparison with the
  // expected set.
  std::multimap<std::string, std::string> found;
  std::istringstream lines(answer);
  for (std::string line; std::getline(lines, line);) {
    const json::Value record = json::parse(line).value_or(json::Value{});
    const std::string input = text_of(record.find("input"));
    // The summary is recognised by having no input. For other records only the part after the last
    // slash is kept, so keys do not depend on where the fixtures lie; with no slash, npos + 1
    // wraps to 0 and the whole name stays.
    const std::string where = input == "-" ? "summary" : input.substr(input.find_last_of('/') + 1);
    const json::Value* cross = record.find("cross_checks");
    if (!cross || !cross->as_array()) continue;
    for (const json::Value& c : *cross->as_array()) {
      EXPECT_EQ(text_of(c.find("kind")), "same_figure");
      std::string values;
      // Amounts are joined by a comma and a space, while their thousands separators have no space:
      // "4,710" twice gives "4,710, 4,710", which can still be split at the first ", ".
      if (const json::Value* v = c.find("values"); v && v->as_array())
        for (const json::Value& value : *v->as_array()) values += (values.empty() ? "" : ", ") + text_of(&value);
      found.emplace(where + ": " + text_of(c.find("from")) + " > " + text_of(c.find("to")) + " | " +
                        text_of(c.find("label")) + " | " + text_of(c.find("period")) + " | " + values,
                    text_of(c.find("verdict")));
    }
  }
  return found;
}

TEST(SameFigure, EveryPairingIsFoundWithItsVerdictAndNoOther) {
  ScratchDir dir;
  const auto found = checks_in(run_on_folder(kReports, dir / "out", true));

  // The checks within one report: two reports, two figures and two years each make eight. The one
  // mismatch is the 2025 net income, 6,490 against 6,590.
  std::multimap<std::string, std::string> expected{
      {"report_2024.pdf: report_2024.pdf > report_2024.pdf | Net income | 2023 | 4,710, 4,710", "TIE"},
      {"report_2024.pdf: report_2024.pdf > report_2024.pdf | Net income | 2024 | 5,750, 5,750", "TIE"},
      {"report_2024.pdf: report_2024.pdf > report_2024.pdf | Cash and cash equivalents at end of year | 2023 | "
       "5,660, 5,660",
       "TIE"},
      {"report_2024.pdf: report_2024.pdf > report_2024.pdf | Cash and cash equivalents at end of year | 2024 | "
       "8,240, 8,240",
       "TIE"},
      {"report_2025.pdf: report_2025.pdf > report_2025.pdf | Net income | 2024 | 5,750, 5,750", "TIE"},
      {"report_2025.pdf: report_2025.pdf > report_2025.pdf | Net income | 2025 | 6,490, 6,590", "MISMATCH"},
      {"report_2025.pdf: report_2025.pdf > report_2025.pdf | Cash and cash equivalents at end of year | 2024 | "
       "8,240, 8,240",
       "TIE"},
      {"report_2025.pdf: report_2025.pdf > report_2025.pdf | Cash and cash equivalents at end of year | 2025 | "
       "11,530, 11,530",
       "TIE"},
  };
  // Every line of the three statements, 2024 as each report prints it; only
  // the two swapped lines differ.
  std::map<std::string, std::string> swapped{{"Distribution costs", "(4,650), (4,100)"},
                                             {"Administrative expenses", "(4,100), (4,650)"}};
  // Label to verdict for the pairings between the reports. With a plain map the two "Net income"
  // entries would collapse and the total would be 35 instead of 36.
  std::multimap<std::string, std::string> across;
  for (const auto* lines : {&kIncome, &kBalance, &kCashFlow})
    for (const std::string& line : *lines) across.emplace(line, swapped.contains(line) ? "MISMATCH" : "TIE");
  std::size_t across_found = 0;
  // Checks each pairing between the reports, then copies it into expected, since the amounts of
  // most lines are not listed here. For "Distribution costs | 2024 | (4,650), (4,100)" the label
  // ends at the first " | " and the values start after the last one.
  for (const auto& [key, verdict] : found) {
    if (!key.starts_with("summary: report_2024.pdf > report_2025.pdf | ")) continue;
    ++across_found;
    const std::string rest = key.substr(std::string("summary: report_2024.pdf > report_2025.pdf | ").size());
    const std::string label = rest.substr(0, rest.find(" | "));
    EXPECT_NE(rest.find(" | 2024 | "), std::string::npos) << key;
    const std::string values = rest.substr(rest.rfind(" | ") + 3);
    if (swapped.contains(label)) {
      EXPECT_EQ(values, swapped[label]);
    } else {
      // For a line that was not swapped the two amounts must be the same text, whatever they are:
      // the part before the first ", " against the part after it.
      EXPECT_EQ(values.substr(0, values.find(", ")), values.substr(values.find(", ") + 2)) << key;
    }
    expected.emplace(key, verdict);
  }
  EXPECT_EQ(across_found, across.size());
  // Takes in every summary check, whichever files it pairs, so one that involved the half-year
  // report would add an entry here and fail the comparison. The loop above looks only at pairs
  // from 2024 to 2025.
  std::multimap<std::string, std::string> by_label;
  for (const auto& [key, verdict] : found) {
    if (!key.starts_with("summary: ")) continue;
    const std::string rest = key.substr(key.find(" | ") + 3);
    by_label.emplace(rest.substr(0, rest.find(" | ")), verdict);
  }
  // Multimap equality also compares the order of entries under one key. That does no harm here, as
  // both "Net income" entries are TIE.
  EXPECT_EQ(by_label, across);
  EXPECT_EQ(found, expected);  // nothing else: no segment's net income, no half-year figure
}

TEST(SameFigure, RecordsAreTheSameOnOneWorkerAndOnEveryCore) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "one");
  std::filesystem::create_directories(dir / "all");
  std::string one = run_on_folder(kReports, dir / "one", true, 1);
  std::string all = run_on_folder(kReports, dir / "all", true);
  // The two runs write to different folders, so their paths are replaced by the same word before
  // the texts are compared. The search restarts from the beginning after each replacement and ends
  // because "OUT" does not contain the folder's path.
  for (std::string* text : {&one, &all}) {
    const std::string folder = text == &one ? dir / "one" : dir / "all";
    for (std::size_t at; (at = text->find(folder)) != std::string::npos;) text->replace(at, folder.size(), "OUT");
  }
  // Two empty answers would be equal as well, so some expected text is looked for first.
  EXPECT_NE(one.find("same_figure"), std::string::npos);
  EXPECT_EQ(one, all);
}

// The rows of the Checks sheet that list a check across statements: "B|C|D|E|F|G|H".
std::vector<std::string> cross_rows(const std::string& workbook) {
  const auto facts = pallix::engine::testing::read_facts("dump_workbook.py", workbook);
  // The message is evaluated only when the expectation fails, which is when the "error" key
  // exists; at() would throw otherwise.
  EXPECT_FALSE(facts.contains("error")) << facts.at("error");
  // Looks up keys such as "Checks!B7.value". A cell that is not among the facts reads as empty, so
  // gaps in the sheet need no special case.
  const auto cell = [&](char column, int row) {
    const auto it = facts.find("Checks!" + std::string(1, column) + std::to_string(row) + ".value");
    return it == facts.end() ? std::string() : it->second;
  };
  std::vector<std::string> rows;
  // Rows up to 199 are scanned without stopping at a blank one. An annual report's workbook should
  // hold 40 matching rows; a fixture that pushes them past row 199 needs a higher bound.
  for (int row = 1; row < 200; ++row) {
    // Text cells come back with their quotation marks, hence the escaped quotes here and the
    // quoted fields in the rows the tests look for.
    if (cell('A', row) != "\"Same figure\"") continue;
    std::string joined;
    for (char column = 'B'; column <= 'H'; ++column) joined += (column == 'B' ? "" : "|") + cell(column, row);
    rows.push_back(joined);
  }
  return rows;
}

TEST(SameFigure, EachWorkbookListsTheChecksThatInvolveItsFile) {
  ScratchDir dir;
  run_on_folder(kReports, dir / "out", false);
  const auto report_2024 = cross_rows(dir / "out/report_2024.xlsx");
  const auto report_2025 = cross_rows(dir / "out/report_2025.xlsx");
  // 36 pairings between the reports. They are listed in both workbooks, next to the four checks
  // each report has of its own, so each sheet should have 40 rows.
  const std::size_t across = kIncome.size() + kBalance.size() + kCashFlow.size();
  EXPECT_EQ(report_2024.size(), 4 + across);
  EXPECT_EQ(report_2025.size(), 4 + across);
  EXPECT_TRUE(cross_rows(dir / "out/half_year_2025.xlsx").empty());
  // The raw string needs the x delimiter because the text contains a closing parenthesis followed
  // by a quote, as in "(4,650)", which would end a plain raw string.
  const std::string swapped =
      R"x("Distribution costs"|"report_2024.pdf"|"report_2025.pdf"|"2024"|"(4,650)"|"(4,100)"|"MISMATCH")x";
  const std::string own = R"x("Net income"|"report_2025.pdf"|"report_2025.pdf"|"2025"|"6,490"|"6,590"|"MISMATCH")x";
  EXPECT_NE(std::ranges::find(report_2024, swapped), report_2024.end());
  EXPECT_NE(std::ranges::find(report_2025, swapped), report_2025.end());
  EXPECT_NE(std::ranges::find(report_2025, own), report_2025.end());
  // A check within one report belongs to that report's workbook alone, unlike the swapped line
  // above, which is in both.
  EXPECT_EQ(std::ranges::find(report_2024, own), report_2024.end());
}

TEST(SameFigure, AWorkbookTheChecksCannotBeAddedToIsNamedInTheSummary) {
  ScratchDir dir;
  Stages stages = standard_stages();
  // Only this stage is replaced, and it fails for every workbook. run_on_folder still expects
  // kAllConverted, so the failure must surface as a note and not as a failed conversion.
  stages.add_to_checks_sheet = [](const std::string& workbook, const std::vector<CrossCheckLine>&) {
    return std::expected<void, std::string>(std::unexpected("could not add to " + workbook));
  };
  std::istringstream lines(run_on_folder(kReports, dir / "out", true, 0, stages));
  std::string last;
  // The summary is the last line of the answer, after the records of the files.
  for (std::string line; std::getline(lines, line);) last = line;
  const json::Value summary = json::parse(last).value_or(json::Value{});
  const json::Value* notes = summary.find("notes");
  ASSERT_TRUE(notes && notes->as_array()) << last;
  // Two notes, in the order of the reports. The half-year workbook is not named, as it has no
  // checks to add.
  EXPECT_EQ(json::write_compact(*notes), json::write_compact(json::Array{
                                             "could not add to " + dir / "out/report_2024.xlsx",
                                             "could not add to " + dir / "out/report_2025.xlsx"}));
  EXPECT_TRUE(summary.find("cross_checks"));  // the checks themselves are still answered
}

}  // namespace
}  // namespace pallix::engine
