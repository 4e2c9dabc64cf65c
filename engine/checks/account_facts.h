// The figures a card or loan statement states about the account apart from its
// movements: the credit limit, the credit still available, the payment asked
// for. Read from a line's label, in the languages the engine reads.
#pragma once

#include <string_view>

namespace pallix::engine {

enum class AccountFact {
  none,
  credit_limit,      // "Credit limit", "Kreditlimit", "Plafond"
  available_credit,  // "Available credit", "Verfügbarer Betrag", "Crédit disponible"
  payment_asked,     // "Minimum payment due", "Overdue payment", "Amount due"
};

AccountFact read_account_fact(std::string_view label);

}  // namespace pallix::engine
