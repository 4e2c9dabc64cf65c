// Only the lines that name themselves may stand in the block: the net change
// (once), the exchange effect (at most once), the opening cash, the closing
// cash. Any other line with figures among them leaves the closing unchecked,
// since nothing then says whether it moves the cash or merely describes it.
// The net change may be printed just above the opening cash or between the
// two; the exchange effect beside it.
#include "checks/cash_roll_forward.h"

#include <algorithm>
#include <optional>

#include "checks/cash_words.h"
#include "checks/finding.h"
#include "checks/label_text.h"

namespace pallix::engine {
namespace {

struct CashBlock {
  size_t opening = 0, closing = 0, change = 0;
  std::optional<size_t> exchange;
};

bool has_amounts(const RowRole& role) {
  return std::ranges::any_of(role.amounts, [](const auto& a) { return a.has_value(); });
}

bool is_line(const RowRole& role) {
  return (role.kind == RowKind::detail || role.kind == RowKind::total) && has_amounts(role);
}

// Takes a net change or exchange line into the block; false for any other line.
bool take_movement(CashBlock& block, bool& has_change, size_t row, CashLine line) {
  if (line == CashLine::change && !has_change) {
    block.change = row;
    has_change = true;
    return true;
  }
  if (line == CashLine::exchange && !block.exchange) {
    block.exchange = row;
    return true;
  }
  return false;
}

// The lines above a closing cash line, walking up to its opening and, when the
// net change is not between them, the lines right above the opening.
std::optional<CashBlock> block_ending(size_t closing, const std::vector<RowRole>& roles) {
  CashBlock block;
  block.closing = closing;
  bool has_change = false, has_opening = false;
  for (size_t r = closing; r-- > 0;) {
    const RowRole& role = roles[r];
    if (role.kind == RowKind::header) break;
    if (!is_line(role)) {
      if (has_opening) break;
      continue;
    }
    const CashLine line = cash_line(role.label);
    if (!has_opening) {
      if (line == CashLine::opening || line == CashLine::dated) {
        block.opening = r;
        has_opening = true;
        if (has_change) break;
        continue;
      }
      if (!take_movement(block, has_change, r, line)) return std::nullopt;
      continue;
    }
    if (!take_movement(block, has_change, r, line)) break;
    if (has_change && block.exchange) break;
  }
  if (!has_opening || !has_change) return std::nullopt;
  return block;
}

// "Net decrease in cash" printed without a sign takes cash away; a label that
// names both ways ("increase (decrease)") prints its own sign.
Decimal change_value(const Amount& a, const std::string& label) {
  const std::u32string text = normalise_label(label);
  const bool up = text.find(U"increase") != std::u32string::npos || text.find(U"augmentation") != std::u32string::npos;
  const bool down = text.find(U"decrease") != std::u32string::npos || text.find(U"diminution") != std::u32string::npos;
  if (down && !up && !a.negative) {
    if (const auto negated = checked_negate(a.value)) return *negated;
  }
  return a.value;
}

void check_block(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                 const std::vector<ColumnInfo>& columns, const CashBlock& block, RoundingPolicy policy) {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c].amounts || columns[c].rate) continue;
    const auto& printed = roles[block.closing].amounts[c];
    const auto& opening = roles[block.opening].amounts[c];
    const auto& change = roles[block.change].amounts[c];
    if (!money_figure(printed) || !opening || opening->percent || !change || change->percent) continue;
    std::optional<Decimal> value = checked_add(opening->value, change_value(*change, roles[block.change].label));
    std::vector<size_t> terms{block.opening, block.change};
    if (block.exchange) {
      const auto& exchange = roles[*block.exchange].amounts[c];
      if (exchange && exchange->percent) continue;
      if (exchange && value) value = checked_add(*value, exchange->value);
      terms.push_back(*block.exchange);
    }
    if (!value) continue;
    const auto comparison = compare_sum(*printed, *value, static_cast<int>(terms.size()), policy);
    if (!comparison) continue;
    std::ranges::sort(terms);
    Finding finding{
        .kind = CheckKind::roll_forward, .row = block.closing, .column = c, .terms = terms, .comparison = *comparison};
    record_finding(check, table, *printed, roles[block.closing].label, column_name(columns, c), finding);
  }
}

}  // namespace

void check_cash_roll_forward(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                             const std::vector<ColumnInfo>& columns, RoundingPolicy policy) {
  for (size_t r = 0; r < roles.size(); ++r) {
    if (!is_line(roles[r])) continue;
    const CashLine line = cash_line(roles[r].label);
    if (line != CashLine::closing && line != CashLine::dated) continue;
    if (const auto block = block_ending(r, roles)) check_block(check, table, roles, columns, *block, policy);
  }
}

}  // namespace pallix::engine
