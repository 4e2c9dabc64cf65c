// Which way a line of an account summary moves its balance, read from its
// label: deposits add to a bank balance, withdrawals and fees take from it; on
// a card, purchases, fees and interest add to what is owed, payments and
// credits take from it.
#pragma once

#include <string_view>

namespace pallix::engine {

enum class AccountSide { bank, card };
enum class Direction { unknown, increases, decreases };

Direction movement_direction(std::u32string_view normalised_label, AccountSide side);

// The words of a card account's summary: purchases, cash advances.
bool names_card_spending(std::u32string_view normalised_label);

}  // namespace pallix::engine
