#include "checks/profit_lines.h"

#include <algorithm>
#include <optional>

#include "checks/printed_formula.h"
#include "checks/profit_words.h"
#include "checks/signed_lines.h"

namespace pallix::engine {
namespace {

struct NettedLine {
  size_t row = 0;
  ProfitSide side = ProfitSide::none;
};

bool has_amounts(const RowRole& role) {
  return std::ranges::any_of(role.amounts, [](const auto& a) { return a.has_value(); });
}

bool already_checked(const TableCheck& check, size_t row) {
  return std::ranges::any_of(check.marks, [&](const Mark& m) { return m.row == static_cast<int>(row); });
}

// A heading that names income or costs gives its side to the lines under it
// that did not name one themselves; lines under a silent heading wait for the
// heading above it ("Expenses:" over "Staff:" over "Salaries").
struct Sides {
  std::vector<NettedLine> lines;
  size_t open_from = 0;

  bool settle_under(ProfitSide heading) {
    if (heading == ProfitSide::none) return true;
    if (heading == ProfitSide::both && open_from < lines.size()) return false;
    for (size_t k = open_from; k < lines.size(); ++k)
      if (lines[k].side == ProfitSide::none) lines[k].side = heading;
    open_from = lines.size();
    return true;
  }
};

// The heading over the detail rows right above a total, if nothing else stands between.
std::optional<size_t> section_heading(size_t total, const std::vector<RowRole>& roles) {
  for (size_t i = total; i-- > 0;) {
    if (roles[i].kind == RowKind::heading) return i;
    if (roles[i].kind != RowKind::detail && roles[i].kind != RowKind::blank) return std::nullopt;
  }
  return std::nullopt;
}

// The lines a profit line nets, walking up to the column heads or the profit
// line above it: subtotals stand for their rows, a heading opens a section.
// Nothing when a line's part is unclear: a total not taken as a sum, a total
// printed before its rows, a balance.
std::optional<std::vector<NettedLine>> netted_lines(size_t row, const std::vector<RowRole>& roles,
                                                    const std::vector<TotalRecord>& records) {
  Sides sides;
  for (size_t i = row; i-- > 0;) {
    const RowRole& role = roles[i];
    if (role.kind == RowKind::header) break;
    const std::string& label = role.label;
    if (role.kind == RowKind::heading) {
      if (!sides.settle_under(profit_side(label))) return std::nullopt;
      continue;
    }
    if (!has_amounts(role)) continue;
    if (role.balance != BalanceSide::none) return std::nullopt;
    if (names_profit_line(label)) {
      sides.lines.push_back({i, ProfitSide::income});  // the result so far, carried down
      break;
    }
    const TotalRecord& record = records[i];
    if (record.state == TotalState::accepted) {
      if (record.leading) return std::nullopt;
      sides.lines.push_back({i, profit_side(label)});
      // Its heading, when it has one, is read next; its rows are not.
      const size_t start = record.range_start;
      i = start < roles.size() && roles[start].kind == RowKind::heading ? start + 1 : start;
      continue;
    }
    if (role.kind == RowKind::total || record.state == TotalState::rejected) {
      // A section's total not taken as a sum (one figure, the rest nil) still
      // stands for its section when a heading opens it right above its rows.
      const auto heading = section_heading(i, roles);
      if (!heading) return std::nullopt;
      sides.lines.push_back({i, profit_side(label)});
      i = *heading + 1;
      continue;
    }
    sides.lines.push_back({i, profit_side(label)});
  }
  return sides.lines;
}

// Costs are printed either as positive figures to take away or already signed
// (in brackets); the line's own figures say which, and a mix settles nothing.
std::optional<int> sign_of_costs(const std::vector<NettedLine>& lines, const std::vector<RowRole>& roles) {
  bool positive = false, negative = false;
  for (const auto& line : lines) {
    if (line.side != ProfitSide::expense) continue;
    for (const auto& amount : roles[line.row].amounts) {
      if (!amount || amount->dash || amount->value.units == 0) continue;
      (amount->value.units > 0 ? positive : negative) = true;
    }
  }
  if (positive && negative) return std::nullopt;
  return negative ? 1 : -1;
}

bool is_result(size_t row, const std::vector<RowRole>& roles, const std::vector<TotalRecord>& records,
               const TableCheck& check) {
  const RowRole& role = roles[row];
  if (role.kind == RowKind::header || !has_amounts(role) || already_checked(check, row)) return false;
  if (role.balance != BalanceSide::none) return false;
  // A line that prints its own formula is checked by that formula alone.
  if (!read_label_formula(role.label).formula.empty()) return false;
  if (names_profit_line(role.label)) return true;
  return role.total.rank != TotalRank::none && records[row].state != TotalState::accepted && says_net(role.label) &&
         profit_side(role.label) != ProfitSide::expense;
}

}  // namespace

void check_profit_lines(const Table& table, const std::vector<RowRole>& roles, const std::vector<ColumnInfo>& columns,
                        const std::vector<TotalRecord>& records, RoundingPolicy policy, TableCheck& check) {
  for (size_t r = 0; r < roles.size(); ++r) {
    if (!is_result(r, roles, records, check)) continue;
    const auto lines = netted_lines(r, roles, records);
    if (!lines || lines->size() < 2) continue;
    // Both sides must be named: income (or a result above) and costs.
    // Lines no heading names are income when the result says it nets income.
    const ProfitSide result_side = profit_side(roles[r].label);
    bool costs = false, unclear = false;
    bool income =
        names_profit_line(roles[r].label) || result_side == ProfitSide::income || result_side == ProfitSide::both;
    for (const auto& line : *lines) {
      costs = costs || line.side == ProfitSide::expense;
      income = income || line.side == ProfitSide::income;
      unclear = unclear || line.side == ProfitSide::both;
    }
    if (!costs || !income || unclear) continue;
    const auto cost_sign = sign_of_costs(*lines, roles);
    if (!cost_sign) continue;
    SignedLine signed_line{.row = r, .terms = {}, .kind = CheckKind::derived};
    for (auto it = lines->rbegin(); it != lines->rend(); ++it)
      signed_line.terms.push_back({it->row, it->side == ProfitSide::expense ? *cost_sign : 1});
    check_signed_line(table, roles, columns, signed_line, policy, check);
  }
}

}  // namespace pallix::engine
