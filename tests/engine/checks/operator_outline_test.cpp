// Statements printed as an outline with an operator column: bold lines add the
// plain lines under them, the "=" line adds the bold ones. Also the change
// column beside two periods, and a minus sign paired with its figure by where
// it stands.
#include <gtest/gtest.h>

#include "checks/line_label.h"
#include "checks/table_columns.h"
#include "checks/tie_out.h"
#include "expected_marks.h"
#include "table_builder.h"

namespace pallix::engine {
namespace {

using testing::bold;
using testing::ExpectedMark;
using testing::head;
using testing::make_table;
using testing::RowSpec;

constexpr auto kSum = CheckKind::sum;
constexpr auto kSubtotals = CheckKind::total_of_subtotals;
constexpr auto kDerived = CheckKind::derived;
constexpr auto kTie = Verdict::tie;
constexpr auto kMismatch = Verdict::mismatch;

// Rows: 1 Apports, 2-3 its lines, 4 Résultat, 5 its first line, 6-8 a label
// wrapped around its second line's figures, 9 Boni, 10 Autres (figures bold,
// operator not), 11 the "=" line. The figures print their own signs.
Table equity_outline(const std::string& revenus_n, const std::string& revenus_n_1) {
  Table table = make_table({head({"", "", "Exercice N", "Exercice N-1"}),
                            bold({"Apports", "+", "150", "140"}),
                            {{"Capital souscrit", "+", "200", "200"}},
                            {{"Capital non appelé", "-", "-50", "-60"}},
                            bold({"Résultat de gestion", "+/-", "-30", "-20"}),
                            {{"Revenus de l'exercice", "+/-", revenus_n, revenus_n_1}},
                            {{"Cumul des revenus nets des", "", "", ""}},
                            {{"", "+/-", "-20", "-15"}},
                            {{"exercices précédents", "", "", ""}},
                            bold({"Boni de liquidation", "+/-", "-", "-"}),
                            {{"Autres éléments", "+/-", "5", "5"}},
                            bold({"Capitaux propres en fin d'exercice", "=", "125", "125"})});
  for (size_t c : {2u, 3u}) table.rows[10].cells[c].bold = true;
  return table;
}

struct OutlineCase {
  const char* name;
  const char* revenus_n;
  const char* revenus_n_1;
  int indented_row;  // a row whose label starts deeper than its level's, or -1
  std::vector<ExpectedMark> marks;
};

class EquityOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(EquityOutline, BoldLinesAddTheLinesUnderThemAndTheEqualsLineAddsThem) {
  const OutlineCase& c = GetParam();
  Table table = equity_outline(c.revenus_n, c.revenus_n_1);
  if (c.indented_row >= 0) {
    Box& label = table.rows[static_cast<size_t>(c.indented_row)].cells[0].box;
    label.x0 += 12;
    label.x1 += 12;
  }
  testing::expect_marks(check_table(table, DocumentNotes{}), c.marks);
}

const ExpectedMark kApportsN{1, 2, kSum, kTie}, kApportsN1{1, 3, kSum, kTie};
const ExpectedMark kResultatN{4, 2, kSum, kTie}, kResultatN1{4, 3, kSum, kTie};
const ExpectedMark kEndN{11, 2, kSubtotals, kTie}, kEndN1{11, 3, kSubtotals, kTie};

INSTANTIATE_TEST_SUITE_P(
    Lines, EquityOutline,
    ::testing::Values(
        OutlineCase{"AsPrinted", "-10", "-5", -1, {kApportsN, kApportsN1, kResultatN, kResultatN1, kEndN, kEndN1}},
        // The bold line's figures stay as printed: only its own group mismatches.
        OutlineCase{"AChangedFigure",
                    "-11",
                    "-5",
                    -1,
                    {kApportsN, kApportsN1, {4, 2, kSum, kMismatch, {6, 8}}, kResultatN1, kEndN, kEndN1}},
        // A line left blank: the group does not settle its sum in that column.
        OutlineCase{"ABlankLine", "-10", "", -1, {kApportsN, kApportsN1, kResultatN, kEndN, kEndN1}},
        // A line under Résultat set deeper is a level of its own: that group is left alone.
        OutlineCase{"APlainLineIndented", "-10", "-5", 5, {kApportsN, kApportsN1, kEndN, kEndN1}},
        // A bold line set deeper may be a part of the bold line above: "=" is left alone.
        OutlineCase{"ABoldLineIndented", "-10", "-5", 9, {kApportsN, kApportsN1, kResultatN, kResultatN1}}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

// Figures printed unsigned, the operators giving their signs; `detail` adds a
// line of figures without an operator under "Ventes".
Table produits_et_charges(bool detail) {
  std::vector<RowSpec> rows = {head({"", "", "2024"}),   bold({"Produits", "+", "100"}), {{"Ventes", "+", "120"}},
                               {{"Remises", "-", "20"}}, bold({"Charges", "-", "70"}),   {{"Achats", "+", "50"}},
                               {{"Frais", "+", "20"}},   bold({"Résultat", "=", "30"})};
  if (detail) rows.insert(rows.begin() + 3, RowSpec{{"dont export", "", "45"}});
  return make_table(rows);
}

TEST(OperatorOutline, UnsignedFiguresTakeTheirOperatorsSign) {
  testing::expect_marks(check_table(produits_et_charges(false), DocumentNotes{}),
                        {{1, 2, kSum, kTie}, {4, 2, kSum, kTie}, {7, 2, kSubtotals, kTie}});
}

TEST(OperatorOutline, ALineWithoutAnOperatorLeavesItsGroupAlone) {
  // "dont" (of which) details the line above it: whether it is a part is not settled.
  testing::expect_marks(check_table(produits_et_charges(true), DocumentNotes{}),
                        {{5, 2, kSum, kTie}, {8, 2, kSubtotals, kTie}});
}

TEST(OperatorOutline, NoOperatorColumnNoOutline) {
  // Plain words beside the figures, not operators: nothing says how lines group.
  const auto check = check_table(make_table({head({"", "", "2024"}),
                                             bold({"Produits", "a", "100"}),
                                             {{"Ventes", "b", "120"}},
                                             {{"Remises", "c", "20"}},
                                             bold({"Résultat", "d", "30"})}),
                                 DocumentNotes{});
  EXPECT_TRUE(check.marks.empty());
}

TEST(OperatorOutline, MismatchesNameTheLineWithoutItsMarksAndJoinAWrappedLabel) {
  const Table table = equity_outline("-10", "-5");
  CellFigures figures;
  read_columns(table, figures);
  EXPECT_EQ(line_label(table, figures, 4), "Résultat de gestion");
  EXPECT_EQ(line_label(table, figures, 7), "Cumul des revenus nets des exercices précédents");
}

struct ChangeCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::vector<ExpectedMark> marks;
};

class ChangeColumns : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeColumns, AreTheLaterPeriodLessTheEarlier) {
  const ChangeCase& c = GetParam();
  testing::expect_marks(check_table(make_table(c.rows), DocumentNotes{}), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, ChangeColumns,
    ::testing::Values(
        ChangeCase{
            "EarlierYearFirst",
            {head({"", "2023", "2024", "Change"}), {{"Sales", "100", "130", "30"}}, {{"Costs", "80", "70", "-10"}}},
            {{1, 3, kDerived, kTie}, {2, 3, kDerived, kTie}}},
        ChangeCase{"CurrentPeriodFirst",
                   {head({"", "Exercice N", "Exercice N-1", "Variation"}),
                    {{"Apports", "203 794 500", "197 076 000", "6 718 500"}},
                    {{"Boni", "-", "-9 415 471", "-9 415 471"}}},
                   {{1, 3, kDerived, kTie}, {2, 3, kDerived, kMismatch, {3}}}},
        ChangeCase{"PeriodsNotNamed", {head({"", "Current", "Prior", "Change"}), {{"Sales", "100", "130", "30"}}}, {}},
        ChangeCase{"ChangeInAComponentHead",
                   {head({"", "2024", "2023", "Fair value change reserve"}), {{"Balance", "100", "130", "30"}}},
                   {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A head wrapped over two lines puts "Exercice N" over the minus signs of the
// "Variation" column: the signs still belong to the figures they stand against.
Table variation_with_signs(double sign_right) {
  Table table = make_table({head({"", "Cumul N", "Cumul N-1", "Exercice N", "Variation"}),
                            {{"Résultat", "100", "130", "-", "30"}},
                            {{"Apports", "130", "100", "", "30"}}});
  Cell& sign = table.rows[1].cells[3];
  sign.box = {sign_right - 4, sign.box.y0, sign_right, sign.box.y1};
  return table;
}

TEST(DetachedSigns, PairWithTheFiguresTheyStandAgainst) {
  CellFigures figures;
  const auto columns = read_columns(variation_with_signs(392), figures);
  EXPECT_TRUE(columns[3].signs_next);
  ASSERT_TRUE(figures[1][4]);
  EXPECT_TRUE(figures[1][4]->negative);
  const auto check = check_table(variation_with_signs(392), DocumentNotes{});
  testing::expect_marks(check, {{1, 4, kDerived, kTie}, {2, 4, kDerived, kTie}});
}

TEST(DetachedSigns, DashesAwayFromTheFiguresOrBesideEveryFigureStayNils) {
  CellFigures figures;
  EXPECT_FALSE(read_columns(variation_with_signs(340), figures)[3].signs_next);
  // A dash beside every figure: a column of nils, however close it stands.
  Table every_row = variation_with_signs(392);
  Cell& dash = every_row.rows[2].cells[3];
  dash.text = "-";
  const Box& figure = every_row.rows[2].cells[4].box;
  dash.box = {388, figure.y0, 392, figure.y1};
  EXPECT_FALSE(read_columns(every_row, figures)[3].signs_next);
}

}  // namespace
}  // namespace pallix::engine
