// A statement of account's closing balance against its opening balance and
// every line in between: closing = opening + credits - debits on a bank
// account, opening + debits - credits on a card or loan account.
#pragma once

#include <vector>

#include "checks/account_columns.h"
#include "checks/row_roles.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `sign` is the account's convention as the running balances settled it (see
// account_movement). Each balance labelled as closing ("Closing balance",
// "Neuer Saldo", "Carried forward") is checked from the balance the period
// starts with: a labelled opening balance, else the first balance printed.
void check_account_roll_forward(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                                const std::vector<ColumnInfo>& columns, const AccountColumns& cols, int sign,
                                bool bank_marks);

}  // namespace pallix::engine
