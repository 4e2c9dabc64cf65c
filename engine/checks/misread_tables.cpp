#include "checks/misread_tables.h"

#include <algorithm>
#include <optional>

#include "amounts/amount.h"
#include "checks/finding.h"

namespace pallix::engine {
namespace {

// Disagreeing totals a table needs before it counts as misread: one alone
// is what a printing error looks like.
constexpr int kFewestDisagreements = 2;

// Disagreeing totals that make a table misread even where more totals tie:
// one misprinted figure puts at most its column's and its row's totals off,
// and the grand total through each.
constexpr int kMoreThanOneMisprintMakes = 5;

// The share of a total its difference must reach to count towards a table
// read wrong: a lost row or column puts totals off by far more, while printed
// figures rounded one by one disagree by a unit in the last digit, in many
// totals of a table at once.
constexpr int kLostFigureShareInverse = 100;  // one hundredth

// Whether the difference is more than 1/`share_inverse` of the larger of the
// two figures.
bool off_by_a_share(const Mark& mark, long long share_inverse) {
  const auto figures = figures_of(mark);
  if (!figures) return false;
  const auto size = checked_abs(figures->difference);
  const auto printed = checked_abs(figures->printed.value), computed = checked_abs(figures->computed.value);
  if (!size || !printed || !computed) return false;
  const auto scaled = checked_mul(*size, share_inverse);
  return scaled && *scaled > std::max(*printed, *computed);
}

bool mostly_disagrees(const TableCheck& check) {
  const int ties = static_cast<int>(std::ranges::count(check.marks, Verdict::tie, &Mark::verdict));
  const int mismatches = static_cast<int>(std::ranges::count_if(check.marks, [](const Mark& m) {
    return m.verdict == Verdict::mismatch && off_by_a_share(m, kLostFigureShareInverse);
  }));
  return mismatches >= kFewestDisagreements && (mismatches > ties || mismatches >= kMoreThanOneMisprintMakes);
}

// Whether printed and computed differ by more than half the larger of them,
// or in sign: a slip of the pen is a digit or a line, not the figure's size.
bool off_by_more_than_half(const Mark& mark) { return off_by_a_share(mark, 2); }

}  // namespace

void withhold_mismatches_of_misread_tables(const std::vector<Table>& tables, const std::vector<int>& recognised_pages,
                                           std::vector<TableCheck>& checks) {
  for (std::size_t i = 0; i < tables.size() && i < checks.size(); ++i) {
    if (std::ranges::find(recognised_pages, tables[i].page) == recognised_pages.end()) continue;
    const bool whole_table = mostly_disagrees(checks[i]);
    take_back_verdicts(checks[i], [whole_table](const Mark& mark) -> std::string_view {
      if (mark.verdict != Verdict::mismatch || !(whole_table || off_by_more_than_half(mark))) return {};
      return kTotalsLikelyMisread;
    });
  }
}

}  // namespace pallix::engine
