#include "checks/misread_tables.h"

#include <algorithm>

#include "amounts/amount.h"
#include "checks/finding.h"

namespace pallix::engine {
namespace {

// Disagreeing totals a table needs before it counts as misread: one alone
// is what a printing error looks like.
constexpr int kFewestDisagreements = 2;

bool mostly_disagrees(const TableCheck& check) {
  const auto count = [&check](Verdict v) {
    return static_cast<int>(std::ranges::count(check.marks, v, &Mark::verdict));
  };
  const int mismatches = count(Verdict::mismatch);
  return mismatches >= kFewestDisagreements && mismatches > count(Verdict::tie);
}

// Whether printed and computed differ by more than half the larger of them,
// or in sign: a slip of the pen is a digit or a line, not the figure's size.
bool off_by_more_than_half(const Mark& mark) {
  const auto printed = parse_amount(mark.printed);
  if (!printed) return false;
  const auto computed = parse_amount(mark.computed, printed->mark);
  if (!computed) return false;
  const auto difference = checked_sub(printed->value, computed->value);
  const auto p = checked_abs(printed->value), c = checked_abs(computed->value);
  if (!difference || !p || !c) return false;
  const auto twice = checked_mul(*checked_abs(*difference), 2);
  return twice && *twice > std::max(*p, *c);
}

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
