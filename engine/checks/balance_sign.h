// How a printed balance reads on its account: a lone "CR" on a bank account's
// balances marks one in credit (positive) and "DR" an overdrawn one; where
// movements carry the marks too, the figure is taken as printed.
#pragma once

#include "amounts/amount.h"

namespace pallix::engine {

bool marked_credit_debit(const Amount& a);

Decimal balance_value(const Amount& a, bool bank_marks);

}  // namespace pallix::engine
