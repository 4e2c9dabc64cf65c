// Only lines right below the closing balance, before any other balance, are
// read: the change they state is of the period just closed. A line that says
// the balance fell states the fall as a positive figure unless printed signed.
#include "checks/balance_change.h"

#include <array>
#include <string_view>

#include "checks/derived_figure.h"
#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

enum class Change { none, rise, fall };

constexpr std::array<std::u32string_view, 8> kRise = {U"increased by",   U"grew by",           U"balance increase",
                                                      U"balance change", U"change in balance", U"net change",
                                                      U"erhöht um",      U"augmenté de"};
constexpr std::array<std::u32string_view, 5> kFall = {U"decreased by", U"fell by", U"reduced by", U"balance decrease",
                                                      U"verringert um"};

// Fall phrases are tried first, so a label holding both kinds reads as a fall. "Balance change"
// and "net change" give no direction and count as a rise, which leaves closing less opening with
// its own sign.
Change change_named(const std::string& label) {
  const std::u32string text = normalise_label(label);
  if (contains_any(text, kFall)) return Change::fall;
  if (contains_any(text, kRise)) return Change::rise;
  return Change::none;
}

void check_after(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                 const std::vector<ColumnInfo>& columns, const Mark& roll) {
  // The mark's row is the closing balance and its first term the opening. The caller has checked
  // that row and column are not negative and that the terms are not empty, which the casts and
  // front() rely on.
  const auto closing = static_cast<size_t>(roll.row);
  const auto column = static_cast<size_t>(roll.column);
  const size_t opening = static_cast<size_t>(roll.terms.front());
  const auto& closing_figure = roles[closing].amounts[column];
  const auto& opening_figure = roles[opening].amounts[column];
  if (!closing_figure || !opening_figure) return;
  // Lines with no figure in this column or no wording of a change are passed over. The first line
  // that has both is recorded and ends the walk, so one mark leads to at most one finding.
  for (size_t r = closing + 1; r < roles.size() && roles[r].balance == BalanceSide::none; ++r) {
    const auto& printed = roles[r].amounts[column];
    const Change change = change_named(roles[r].label);
    if (!printed || change == Change::none) continue;
    auto moved = checked_sub(closing_figure->value, opening_figure->value);
    // Opening 500.00 and closing 420.00 give -80.00. "Decreased by 80.00" has no sign, so the
    // result is turned into 80.00 before it is recorded; a figure printed as negative keeps
    // -80.00.
    if (moved && change == Change::fall && !printed->negative) moved = checked_negate(*moved);
    if (!moved) return;
    DerivedFigure figure{.kind = CheckKind::derived,
                         .row = r,
                         .column = column,
                         .printed = &*printed,
                         .terms = {opening, closing},
                         .computed = *moved};
    record_derived(check, table, roles[r].label, column_name(columns, column), figure);
    return;
  }
}

}  // namespace

void check_balance_change(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                          const std::vector<ColumnInfo>& columns) {
  // Looping over check.marks itself would leave `mark` dangling once an added mark made the vector
  // move its storage.
  const std::vector<Mark> marks = check.marks;  // recording adds to them
  for (const Mark& mark : marks)
    if (mark.kind == CheckKind::roll_forward && mark.row >= 0 && mark.column >= 0 && !mark.terms.empty() &&
        mark.terms.front() < mark.row)
      check_after(check, table, roles, columns, mark);
}

}  // namespace pallix::engine
