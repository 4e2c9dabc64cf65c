/*
 * Gives a printed balance its sign on the account, using the credit or debit mark when the caller
 * asks for it.
 */
#include "checks/balance_sign.h"

namespace pallix::engine {

// The credit style covers both marks; `negative` tells CR from DR.
bool marked_credit_debit(const Amount& a) { return a.negative_style == NegativeStyle::credit; }

Decimal balance_value(const Amount& a, bool bank_marks) {
  if (!bank_marks || !marked_credit_debit(a)) return a.value;
  // A CR balance held as -50.00 gives 50.00; a DR one held as 50.00 gives -50.00.
  const Decimal magnitude = checked_abs(a.value).value_or(a.value);
  if (a.negative) return magnitude;                    // CR: in credit
  return checked_negate(magnitude).value_or(a.value);  // DR: overdrawn
}

}  // namespace pallix::engine
