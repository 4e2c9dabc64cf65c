// Every table of ../shared/data with a totals row against the verdict found by
// hand (tests/engine/fixtures/tie_out_expected.tsv), read from its ground truth.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "checks/tie_out.h"
#include "gt_table.h"

namespace pallix::engine {
namespace {

struct Expected {
  std::string pdf;
  int page = 0;
  int table = 0;
  std::string gt_csv;
  bool rounded_note = false;
  bool gt_usable = false;
  std::string verdict;
  std::string reason;
};

// Fields are read by position. Blank lines and # lines are skipped, and the first line left after
// them is taken as the column names. A file that can't be opened gives an empty vector, which the
// row count test below turns into a failure.
std::vector<Expected> load_expected() {
  std::ifstream in(std::string(PALLIX_TEST_FIXTURES) + "/tie_out_expected.tsv");
  std::vector<Expected> rows;
  std::string line;
  bool header_seen = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!header_seen) {
      header_seen = true;
      continue;
    }
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    // getline yields no field after a trailing tab, so a row with an empty reason has seven fields
    // and is dropped here.
    if (f.size() < 8) continue;
    // Any flag text other than exactly "yes" reads as false, and a page or table that doesn't
    // start with a number makes stoi throw.
    rows.push_back({f[0], std::stoi(f[1]), std::stoi(f[2]), f[3], f[4] == "yes", f[5] == "yes", f[6], f[7]});
  }
  return rows;
}

TEST(SharedDataTieOut, FixtureCoversTheTotalsTables) {
  const auto rows = load_expected();
  EXPECT_GE(rows.size(), 60u);
  for (const auto& row : rows)
    EXPECT_TRUE(row.verdict == "TIE" || row.verdict == "MISMATCH" || row.verdict == "UNCHECKED") << row.pdf;
}

class SharedDataTable : public ::testing::TestWithParam<Expected> {};

TEST_P(SharedDataTable, GetsTheVerdictFoundByHand) {
  const Expected& e = GetParam();
  // The row stays in the fixture with its reason, so the skip shows why no verdict is compared.
  if (!e.gt_usable) GTEST_SKIP() << "ground truth does not show the structure: " << e.reason;
  const Table table = testing::table_from_gt_csv(std::string(PALLIX_SHARED_DATA) + "/" + e.gt_csv, e.page, e.table);
  ASSERT_FALSE(table.rows.empty()) << e.gt_csv;
  DocumentNotes notes;
  notes.rounded = e.rounded_note;
  const TableCheck check = check_table(table, notes);
  std::string found;
  for (const auto& m : check.mismatches)
    found += "\n  row " + std::to_string(m.row) + " [" + m.label + "] " + m.column + ": printed " + m.printed +
             ", computed " + m.computed + (m.rounding ? " (rounding)" : "");
  EXPECT_EQ(verdict_name(check.verdict), e.verdict)
      << e.pdf << " p" << e.page << " t" << e.table << ": " << e.reason << found;
  if (e.verdict != "UNCHECKED") {
    EXPECT_GT(check.checked, 0);
    // One mark per checked figure: a figure counted twice or left unmarked fails here.
    EXPECT_EQ(check.marks.size(), static_cast<size_t>(check.checked));
    // Column sums name their total rows; derived lines (quantity x price) need none.
    const bool sums = std::ranges::any_of(
        check.marks, [](const Mark& m) { return m.kind == CheckKind::sum || m.kind == CheckKind::total_of_subtotals; });
    // Holds both ways: sums without a total row fail, and so do total rows without a sum.
    EXPECT_EQ(sums, !check.total_rows.empty());
  }
}

std::string case_name(const ::testing::TestParamInfo<Expected>& info) {
  // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is kept.
  // "x/a-b.pdf", page 2, table 0, index 5 becomes a_b_p2_t0_5.
  std::string name = info.param.pdf.substr(info.param.pdf.rfind('/') + 1);
  name = name.substr(0, name.rfind('.')) + "_p" + std::to_string(info.param.page) + "_t" +
         std::to_string(info.param.table);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  // The index keeps names unique when two paths reduce to the same letters.
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Fixture, SharedDataTable, ::testing::ValuesIn(load_expected()), case_name);

}  // namespace
}  // namespace pallix::engine
