/*
 * Gathers rows that print a single money figure beside a wanted label. The caller's test on the
 * label picks the rows, and the closing balance is one such search that also demands agreement
 * among its hits.
 */
#include "checks/account_lines.h"

#include <optional>

#include "checks/balance_label.h"

namespace pallix::engine {

std::optional<size_t> the_only_figure(const RowRole& role) {
  std::optional<size_t> only;
  int figures = 0;
  // The count decides: a second figure overwrites `only`, but then `figures` is 2 and nothing is
  // returned.
  for (size_t c = 0; c < role.amounts.size(); ++c)
    if (money_figure(role.amounts[c])) only = c, ++figures;
  return figures == 1 ? only : std::nullopt;
}

std::vector<AccountLine> single_figure_lines(const std::vector<TableReading>& readings,
                                             const std::function<bool(const std::string&)>& names) {
  std::vector<AccountLine> lines;
  for (size_t t = 0; t < readings.size(); ++t) {
    const auto& roles = readings[t].roles;
    for (size_t r = 0; r < roles.size(); ++r) {
      if (roles[r].kind == RowKind::header || roles[r].label.empty() || !names(roles[r].label)) continue;
      if (const auto only = the_only_figure(roles[r])) lines.push_back({t, r, *only, *roles[r].amounts[*only]});
    }
  }
  return lines;
}

std::vector<AccountLine> the_closing_balance(const std::vector<TableReading>& readings) {
  auto lines = single_figure_lines(
      readings, [](const std::string& label) { return read_balance_label(label) == BalanceSide::closing; });
  // front() is reached only inside the loop, so an empty list is returned as it is.
  for (const AccountLine& line : lines)
    if (line.amount.value != lines.front().amount.value) return {};
  return lines;
}

}  // namespace pallix::engine
