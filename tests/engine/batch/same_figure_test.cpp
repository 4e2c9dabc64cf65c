// Pairing one figure printed in two statements: only where the lines, the
// years and the units leave no doubt which figures are the same one.
#include "batch/same_figure.h"

#include <gtest/gtest.h>

#include "checks/label_text.h"

namespace pallix::engine {
namespace {

constexpr auto kIncome = MainStatement::income;
constexpr auto kCash = MainStatement::cash_flow;
constexpr auto kBalance = MainStatement::balance_sheet;

// Builds one line of a statement with its figures by year. The label goes through the real
// normalise_label, so lines match here on the same key as the product's own. Set first for the
// line a statement starts from, as the cash-flow cases do.
FigureLine line(MainStatement statement, std::string label, std::map<int, long long> values, bool first = false,
                std::string unit = "thousand") {
  FigureLine out{statement, label, normalise_label(label), first, std::move(unit), {}};
  for (const auto& [year, value] : values) out.by_year[year] = {std::to_string(value), Decimal{value, 0}};
  return out;
}

std::vector<std::string> summaries(const std::vector<SameFigureCheck>& checks) {
  std::vector<std::string> out;
  // The at() calls throw if a check carries fewer than two values, so a malformed check fails the
  // test instead of printing rubbish.
  for (const SameFigureCheck& c : checks)
    out.push_back(c.from + ">" + c.to + " " + c.label + " " + std::to_string(c.year) + " " + c.values.at(0) + "/" +
                  c.values.at(1) + " " + std::string(verdict_name(c.verdict)));
  return out;
}

TEST(SameFigure, WithinOneReportOnlyCertainPairingsAreMade) {
  const FigureLine income = line(kIncome, "Net income", {{2024, 500}, {2023, 400}});
  const FigureLine cash_first = line(kCash, "Net income", {{2024, 500}, {2023, 410}}, true);
  struct Case {
    const char* what;
    std::vector<FigureLine> lines;
    std::vector<std::string> expected;
  };
  // Doubt is weighed year by year: a second income statement with a 2024 net income of 450 removes
  // the 2024 pair, while 2023 still compares 400 with 410. A net income further down the cash
  // flows does not count when the statement starts from profit before tax. Figures in different
  // units are left unpaired rather than converted. For closing cash, the balance sheet's own cash
  // line is chosen and "Restricted cash" is passed over.
  const std::vector<Case> cases{
      {"each year's net income, tied or not",
       {income, cash_first},
       {"a.pdf>a.pdf Net income 2023 400/410 MISMATCH", "a.pdf>a.pdf Net income 2024 500/500 TIE"}},
      {"two income statements print a net income",
       {income, line(kIncome, "Net income", {{2024, 450}}), cash_first},
       {"a.pdf>a.pdf Net income 2023 400/410 MISMATCH"}},
      {"the cash flows start from profit before tax",
       {income, line(kCash, "Profit before tax", {{2024, 650}}, true), line(kCash, "Net income", {{2024, 500}})},
       {}},
      {"one statement in thousands, the other in millions",
       {income, line(kCash, "Net income", {{2024, 1}}, true, "million")},
       {}},
      {"closing cash against the balance sheet's cash, not against a segment's",
       {line(kCash, "Cash and cash equivalents at end of year", {{2024, 80}}),
        line(kBalance, "Cash and cash equivalents", {{2024, 80}}), line(kBalance, "Restricted cash", {{2024, 5}})},
       {"a.pdf>a.pdf Cash and cash equivalents at end of year 2024 80/80 TIE"}},
  };
  for (const Case& c : cases) EXPECT_EQ(summaries(same_figures_within("a.pdf", {c.lines})), c.expected) << c.what;
}

NamedStatement file(std::string name, std::vector<FigureLine> lines) {
  NamedStatement out{std::move(name), {}};
  out.facts.figures.lines = std::move(lines);
  return out;
}

TEST(SameFigure, StatementsOfOneYearSplitOverFilesArePairedWhenOnlyOneFileCanBeMeant) {
  const auto income = file("income.pdf", {line(kIncome, "Net income", {{2024, 500}})});
  const auto cash = file("cash.pdf", {line(kCash, "Net income", {{2024, 505}}, true)});
  // The cash-flow file is handed in first, yet the check runs from the income statement to the
  // cash flows, so input order does not set the direction.
  EXPECT_EQ(summaries(same_figures_across({cash, income})),
            std::vector<std::string>{"income.pdf>cash.pdf Net income 2024 500/505 MISMATCH"});
  // The added copy holds 500, which would tie with the income statement. It must not win for that
  // reason: with two candidates neither is compared, and even the earlier mismatch disappears.
  const auto another_cash = file("cash copy.pdf", {line(kCash, "Net income", {{2024, 500}}, true)});
  EXPECT_TRUE(same_figures_across({cash, another_cash, income}).empty());
}

TEST(SameFigure, APriorYearColumnIsPairedWithTheOneReportForThatYear) {
  // Its 2022 column has no partner, since no report for 2022 is given. Only 2023, the latest year
  // here and the prior year in the other report, can be compared.
  const auto report_2023 =
      file("r2023.pdf", {line(kIncome, "Revenue", {{2023, 90}, {2022, 80}}), line(kIncome, "Other", {{2023, 1}}),
                         line(kIncome, "Other", {{2023, 2}})});
  const auto report_2024 = file("r2024.pdf", {line(kIncome, "Revenue", {{2024, 100}, {2023, 90}}),
                                              line(kIncome, "Other", {{2024, 3}, {2023, 1}})});
  // "Other" is printed twice in 2023's statement, so which one 2024 repeats is not known.
  EXPECT_EQ(summaries(same_figures_across({report_2023, report_2024})),
            std::vector<std::string>{"r2023.pdf>r2024.pdf Revenue 2023 90/90 TIE"});
  // Two files now report 2023, with revenue of 90 and 95. Choosing the 90 because it agrees would
  // hide a restatement, so no check is made.
  const auto restated_2023 = file("r2023 restated.pdf", {line(kIncome, "Revenue", {{2023, 95}})});
  EXPECT_TRUE(same_figures_across({report_2023, restated_2023, report_2024}).empty());
}

}  // namespace
}  // namespace pallix::engine
