// Which columns of a statement of account hold its balance and its movements,
// read from the column heads ("Paid in" / "Paid out" / "Balance", "Soll" /
// "Haben" / "Saldo", or one signed "Amount"); when the heads are silent, from
// the shape of the figures.
#pragma once

#include <optional>
#include <vector>

#include "checks/row_roles.h"
#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

struct AccountColumns {
  std::optional<size_t> balance;
  std::optional<size_t> debit;   // money out of the account
  std::optional<size_t> credit;  // money into it
  std::optional<size_t> signed_amount;
  // One column headed by both ("Credit Debit") whose figures stand at two right
  // edges: those ending left of `split_x` belong to the head's first word.
  std::optional<size_t> shared;
  double split_x = 0;
  bool credit_left = false;
  bool from_heads = true;  // false: inferred from the figures alone
  size_t first_row = 0;    // below column heads printed inside the body, when they are
  bool has_movements() const { return debit || credit || signed_amount || shared; }
};

AccountColumns read_account_columns(const Table& table, const std::vector<RowRole>& roles,
                                    const std::vector<ColumnInfo>& columns);

}  // namespace pallix::engine
