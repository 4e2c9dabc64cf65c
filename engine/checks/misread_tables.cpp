#include "checks/misread_tables.h"

#include <algorithm>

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

}  // namespace

void withhold_mismatches_of_misread_tables(const std::vector<Table>& tables, const std::vector<int>& recognised_pages,
                                           std::vector<TableCheck>& checks) {
  for (std::size_t i = 0; i < tables.size() && i < checks.size(); ++i) {
    if (std::ranges::find(recognised_pages, tables[i].page) == recognised_pages.end()) continue;
    if (!mostly_disagrees(checks[i])) continue;
    take_back_verdicts(checks[i], [](const Mark& mark) -> std::string_view {
      return mark.verdict == Verdict::mismatch ? kTotalsMostlyOff : std::string_view{};
    });
  }
}

}  // namespace pallix::engine
