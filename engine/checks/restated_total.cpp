// Only a total with nothing between it and an accepted total above is read,
// and only when it ranks as high: a grand total over a subtotal, a total over
// a total. Such a line may still add parts printed elsewhere (a second card's
// subtotal on an earlier page, a payment made since), so a figure that differs
// is left unchecked rather than called a mismatch; equal figures in every
// column both print settle that it restates the one above.
#include "checks/restated_total.h"

#include <algorithm>
#include <optional>

#include "checks/finding.h"

namespace pallix::engine {
namespace {

const Amount* plain(const std::optional<Amount>& a) { return a && !a->dash && !a->percent ? &*a : nullptr; }

bool accepted(const TableCheck& check, size_t row) {
  return std::ranges::count(check.total_rows, static_cast<int>(row)) > 0;
}

bool has_figures(const RowRole& role) {
  return std::ranges::any_of(role.amounts, [](const std::optional<Amount>& a) { return plain(a) != nullptr; });
}

// The accepted total right above `row`, with only empty rows between.
std::optional<size_t> total_above(const TableCheck& check, const std::vector<RowRole>& roles, size_t row) {
  for (size_t k = row; k-- > 0;) {
    if (roles[k].kind == RowKind::blank && !has_figures(roles[k])) continue;
    if (roles[k].kind == RowKind::total && accepted(check, k)) return k;
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void check_restated_totals(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                           const std::vector<ColumnInfo>& columns) {
  for (size_t r = 1; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind != RowKind::total || role.total.rank == TotalRank::none || role.total.net || accepted(check, r))
      continue;
    const auto above = total_above(check, roles, r);
    if (!above || role.total.rank < roles[*above].total.rank) continue;
    std::vector<size_t> compared;
    bool all_equal = true;
    for (size_t c = 0; c < columns.size() && c < role.amounts.size(); ++c) {
      const Amount* printed = plain(role.amounts[c]);
      if (!printed) continue;
      const Amount* restated = plain(roles[*above].amounts[c]);
      if (!restated || printed->value != restated->value) all_equal = false;
      compared.push_back(c);
    }
    if (compared.empty() || !all_equal) continue;
    for (size_t c : compared) {
      const Amount& printed = *role.amounts[c];
      const Finding finding{.kind = CheckKind::total_of_subtotals,
                            .row = r,
                            .column = c,
                            .terms = {*above},
                            .comparison = {SumOutcome::tie, printed.value}};
      record_finding(check, table, printed, role.label, column_name(columns, c), finding);
    }
    check.total_rows.push_back(static_cast<int>(r));
  }
}

}  // namespace pallix::engine
