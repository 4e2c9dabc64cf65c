/*
 * Turns a row's figures into one signed change of the balance. A signed column keeps its printed
 * sign and settles the result alone; otherwise the in and out figures are taken without their
 * signs and netted. `sign` then flips the result for accounts where debits add.
 */
#include "checks/account_movement.h"

namespace pallix::engine {
namespace {

std::optional<Decimal> magnitude(const std::optional<Amount>& a) {
  if (!a || a->dash || a->percent) return std::nullopt;
  return checked_abs(a->value);
}

}  // namespace

std::optional<Decimal> account_movement(const Table& table, size_t row, const RowRole& role, const AccountColumns& cols,
                                        int sign) {
  std::optional<Decimal> in, out;
  if (cols.shared) {
    // Under "Credit Debit", credit_left is true: a figure ending left of split_x goes to `in`, one
    // at the right to `out`.
    const bool left = table.rows[row].cells[*cols.shared].box.x1 < cols.split_x;
    (left == cols.credit_left ? in : out) = magnitude(role.amounts[*cols.shared]);
  }
  if (cols.signed_amount) {
    const auto& a = role.amounts[*cols.signed_amount];
    if (!a || a->dash || a->percent) return std::nullopt;
    return sign > 0 ? std::optional(a->value) : checked_negate(a->value);
  }
  if (cols.credit) in = magnitude(role.amounts[*cols.credit]);
  if (cols.debit) out = magnitude(role.amounts[*cols.debit]);
  if (!in && !out) return std::nullopt;
  const auto net = checked_sub(in.value_or(Decimal{}), out.value_or(Decimal{}));
  if (!net) return std::nullopt;
  return sign > 0 ? net : checked_negate(*net);
}

}  // namespace pallix::engine
