/*
 * Pins down when a table printed over a page break is joined into one, and how its totals are then
 * checked. The first cases give a pair of tables to continued_tables and compare the parts and the
 * carried and brought rows it reports. The next give pairs to check_document and compare one
 * result per table: verdict, marks in order and the terms of mismatches. The last test shows how
 * one mark splits its figures between its own table and an earlier one. Marks count rows from 0
 * and mismatches from 1, so expected numbers follow the side they are compared with.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "checks/cross_page.h"
#include "checks/table_continuation.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::bold;
using testing::head;
using testing::make_table;
using testing::RowSpec;

// Where a table begins with these heads they are row 0, so its first line of figures is row 1 in a
// mark and row 2 in a mismatch. Without them both numbers are one lower.
const RowSpec kHeads = head({"Item", "Amount"});

// --- Which tables go on across a page break ---------------------------------

struct JoinCase {
  // Becomes the suffix of the test name, so it must be unique in its suite and hold only letters,
  // digits and underscores, as gtest demands.
  const char* name;
  std::vector<RowSpec> first;
  std::vector<RowSpec> second;
  int second_page;
  bool joined;
  // Rows from 0: carried in the first table, brought in the second. The nullopt defaults let a
  // case without carry rows leave both out and still assert that none was found.
  std::optional<size_t> carried = std::nullopt;
  std::optional<size_t> brought = std::nullopt;
};

// The leading :: matters: inside pallix::engine a plain testing means the table builder's
// namespace, not gtest's.
class JoinCases : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinCases, JoinsOnlyOnClearEvidence) {
  const JoinCase& c = GetParam();
  const std::vector<Table> tables{make_table(c.first, 1), make_table(c.second, c.second_page)};
  const auto joined = continued_tables(tables);
  // Stops the test on a wrong count, since the lines below index joined[0]. A pair that should
  // stay apart must give an empty result, not two single parts.
  ASSERT_EQ(joined.size(), c.joined ? 1u : 0u);
  if (!c.joined) return;
  EXPECT_EQ(joined[0].parts, (std::vector<size_t>{0, 1}));
  ASSERT_EQ(joined[0].breaks.size(), 1u);
  EXPECT_EQ(joined[0].breaks[0].carried, c.carried);
  EXPECT_EQ(joined[0].breaks[0].brought, c.brought);
}

// In NotTheNextPage the heads agree and 10 + 5 = 15 would tie across the pair, yet page 3 does not
// follow page 1, so the tables stay apart. Carry rows are the last row of the first table and the
// first under the heads of the second, hence 3 and 1 when page 1 has two lines.
INSTANTIATE_TEST_SUITE_P(
    Tables, JoinCases,
    ::testing::Values(
        JoinCase{"HeadsRepeatedNoTotalAtFoot",
                 {kHeads, {{"a", "10"}}, {{"b", "20"}}},
                 {kHeads, {{"c", "5"}}, {{"Total", "35"}}},
                 2,
                 true},
        JoinCase{"NoHeadsOnNextPageSameColumns",
                 {kHeads, {{"a", "10"}}, {{"b", "20"}}},
                 {{{"c", "5"}}, {{"Total", "35"}}},
                 2,
                 true},
        JoinCase{"FirstPartClosesWithItsTotal",
                 {kHeads, {{"a", "10"}}, {{"Total", "10"}}},
                 {kHeads, {{"c", "5"}}, {{"Total", "5"}}},
                 2,
                 false},
        JoinCase{"OtherColumnHeads",
                 {kHeads, {{"a", "10"}}},
                 {head({"Item", "Price"}), {{"c", "5"}}, {{"Total", "5"}}},
                 2,
                 false},
        JoinCase{"NotTheNextPage", {kHeads, {{"a", "10"}}}, {kHeads, {{"c", "5"}}, {{"Total", "15"}}}, 3, false},
        JoinCase{"CarriedAndBroughtForward",
                 {kHeads, {{"a", "10"}}, {{"b", "20"}}, {{"Carried forward", "30"}}},
                 {kHeads, {{"Brought forward", "30"}}, {{"c", "5"}}, {{"Total", "35"}}},
                 2,
                 true,
                 3,
                 1},
        JoinCase{"GermanCarryBothEnds",
                 {kHeads, {{"a", "10"}}, {{"Übertrag", "10"}}},
                 {kHeads, {{"Übertrag", "10"}}, {{"c", "5"}}, {{"Summe", "15"}}},
                 2,
                 true,
                 2,
                 1},
        JoinCase{"SubtotalRepeatedAtHead",
                 {kHeads, {{"a", "10"}}, {{"b", "20"}}, {{"Sous total", "30"}}},
                 {kHeads, {{"Sous total", "30"}}, {{"c", "5"}}, {{"Total", "35"}}},
                 2,
                 true,
                 3,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Checking a continued table as one ---------------------------------------

struct ExpectedMark {
  size_t table;
  int page;
  int row;  // 0-based within its table
  Verdict verdict;
  CheckKind kind;
  std::vector<int> terms;  // 1-based, within the table where each term stands (mismatches only)
};

struct DocumentCase {
  const char* name;
  std::vector<RowSpec> first;
  std::vector<RowSpec> second;
  // One entry per table, since the test indexes it by table without a bounds check. A table left
  // with no marks is expected unchecked, even where its rows feed a total on the next page.
  std::vector<Verdict> verdicts;
  std::vector<ExpectedMark> marks;  // in the order of the tables, then as recorded
};

class DocumentCases : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentCases, ChecksAcrossTheBreak) {
  const DocumentCase& c = GetParam();
  const std::vector<Table> tables{make_table(c.first, 1), make_table(c.second, 2)};
  const auto checks = check_document(tables, DocumentNotes{});
  ASSERT_EQ(checks.size(), 2u);
  std::vector<std::pair<size_t, Mark>> marks;
  for (size_t t = 0; t < checks.size(); ++t) {
    EXPECT_EQ(verdict_name(checks[t].verdict), verdict_name(c.verdicts[t])) << "table " << t;
    EXPECT_EQ(checks[t].checked, static_cast<int>(checks[t].marks.size()));
    // Each mark is stored with its table's index, because row numbers start again in every table
    // and would be ambiguous in one flat list.
    for (const Mark& m : checks[t].marks) marks.emplace_back(t, m);
  }
  ASSERT_EQ(marks.size(), c.marks.size());
  for (size_t i = 0; i < marks.size(); ++i) {
    const auto& [table, got] = marks[i];
    const ExpectedMark& want = c.marks[i];
    EXPECT_EQ(table, want.table) << i;
    EXPECT_EQ(got.page, want.page) << i;
    EXPECT_EQ(got.row, want.row) << i;
    EXPECT_EQ(verdict_name(got.verdict), verdict_name(want.verdict)) << i;
    EXPECT_EQ(check_kind_name(got.kind), check_kind_name(want.kind)) << i;
    if (want.verdict != Verdict::mismatch) continue;
    const auto& mismatches = checks[table].mismatches;
    // A mark at row 2 is looked up as mismatch row 3. The row alone is enough as a key because
    // these tables have a single column of amounts.
    const auto m = std::ranges::find(mismatches, got.row + 1, &Mismatch::row);
    ASSERT_NE(m, mismatches.end()) << i;
    EXPECT_EQ(m->terms, want.terms) << i;
  }
}

// In WrongTotalNamesRowsOfBothTables 10 + 20 + 5 + 1 = 36 stands against 35; terms 2, 3 are rows
// of the first table and 1, 2 rows of the second, which has no heads. In
// BroughtForwardRestatedWrongly the total still ties as 10 + 20 + 5 = 35, so the wrong 31 fails
// only its own row, whose term 4 is the carried row. The total's mark comes before that of the
// restated row above it, and the expected order must follow this.
INSTANTIATE_TEST_SUITE_P(Documents, DocumentCases,
                         ::testing::Values(
                             // Page 2's total adds page 1's rows too: checked page by page it would not tie.
                             DocumentCase{"TotalCoversBothPages",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}},
                                          {kHeads, {{"c", "5"}}, {{"Total", "35"}}},
                                          {Verdict::unchecked, Verdict::tie},
                                          {{1, 2, 2, Verdict::tie, CheckKind::cross_page, {}}}},
                             DocumentCase{"WrongTotalNamesRowsOfBothTables",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}},
                                          {{{"c", "5"}}, {{"d", "1"}}, {{"Total", "35"}}},
                                          {Verdict::unchecked, Verdict::mismatch},
                                          {{1, 2, 2, Verdict::mismatch, CheckKind::cross_page, {2, 3, 1, 2}}}},
                             // The foot's subtotal adds its page, the head restates it, the total adds everything.
                             DocumentCase{"CarriedSubtotal",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}, {{"Sous total", "30"}}},
                                          {kHeads, {{"Sous total", "30"}}, {{"c", "5"}}, {{"Total", "35"}}},
                                          {Verdict::tie, Verdict::tie},
                                          {{0, 1, 3, Verdict::tie, CheckKind::sum, {}},
                                           {1, 2, 3, Verdict::tie, CheckKind::cross_page, {}},
                                           {1, 2, 1, Verdict::tie, CheckKind::cross_page, {}}}},
                             DocumentCase{"BroughtForwardRestatedWrongly",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}, {{"Carried forward", "30"}}},
                                          {kHeads, {{"Brought forward", "31"}}, {{"c", "5"}}, {{"Total", "35"}}},
                                          {Verdict::tie, Verdict::mismatch},
                                          {{0, 1, 3, Verdict::tie, CheckKind::sum, {}},
                                           {1, 2, 3, Verdict::tie, CheckKind::cross_page, {}},
                                           {1, 2, 1, Verdict::mismatch, CheckKind::cross_page, {4}}}},
                             // Carry words alone do not make a total: a carried figure that does not add up is left
                             // alone, even in bold type.
                             DocumentCase{"CarriedForwardNotAddingUpStaysUnchecked",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}, bold({"Übertrag", "40"})},
                                          {kHeads, {{"Übertrag", "40"}}, {{"c", "5"}}, {{"Summe", "35"}}},
                                          {Verdict::unchecked, Verdict::tie},
                                          {{1, 2, 3, Verdict::tie, CheckKind::cross_page, {}},
                                           {1, 2, 1, Verdict::tie, CheckKind::cross_page, {}}}},
                             // Same heads, no total at the foot, but the next page's total adds its own rows only.
                             DocumentCase{"NextPageTiesOnItsOwn",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}},
                                          {kHeads, {{"c", "5"}}, {{"d", "6"}}, {{"Total", "11"}}},
                                          {Verdict::unchecked, Verdict::tie},
                                          {{1, 2, 3, Verdict::tie, CheckKind::sum, {}}}},
                             // Each page closes with its own total: two tables, each checked alone.
                             DocumentCase{"EachPageComplete",
                                          {kHeads, {{"a", "10"}}, {{"b", "20"}}, {{"Total", "30"}}},
                                          {kHeads, {{"c", "5"}}, {{"d", "6"}}, {{"Total", "11"}}},
                                          {Verdict::tie, Verdict::tie},
                                          {{0, 1, 3, Verdict::tie, CheckKind::sum, {}},
                                           {1, 2, 3, Verdict::tie, CheckKind::sum, {}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pallix::engine

namespace pallix::engine {
namespace {

// A total over a table begun on an earlier page names its own page's rows as
// terms and the earlier page's figures as figures elsewhere, in their table.
TEST(CrossPageMarks, EarlierPagesFiguresAreNamedInTheirTable) {
  const std::vector<Table> tables{make_table({kHeads, {{"a", "10"}}, {{"b", "20"}}}, 1),
                                  make_table({kHeads, {{"c", "5"}}, {{"Total", "35"}}}, 2)};
  const auto checks = check_document(tables, DocumentNotes{});
  ASSERT_EQ(checks[1].marks.size(), 1u);
  const Mark& total = checks[1].marks[0];
  // Terms in a mark count from 0, unlike those in a mismatch, so 1 is line c with its 5.
  EXPECT_EQ(total.terms, (std::vector<int>{1}));
  // Each entry gives table, row and column from 0: {0, 1, 1} is the 10 of line a and {0, 2, 1} the
  // 20 of line b. With the 5 above they make 35.
  EXPECT_EQ(total.elsewhere, (std::vector<FigureElsewhere>{{0, 1, 1}, {0, 2, 1}}));
}

}  // namespace
}  // namespace pallix::engine
