// The pieces of a printed amount once its decorations are peeled off: sign marks,
// currency, percent, footnote markers around a bare run of digits and separators.
// Shared by the parser and by the column's decimal-mark evidence.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "amounts/amount.h"

namespace pallix::engine {

struct AmountPieces {
  std::u32string core;  // digits (ASCII after normalisation) and separators
  bool dash = false;    // the core is a dash or "nil": zero
  bool negative = false;
  NegativeStyle negative_style = NegativeStyle::minus;
  bool credit_debit = false;  // "DR": explicitly a debit, positive
  bool percent = false;
  bool arabic_separators = false;  // ٫ / ٬ used: the decimal mark is not in doubt
  std::string currency;
  bool currency_after = false;  // "87,39 €"
  std::string footnote;
};

// Nothing when the text is not one amount (words, two numbers, unbalanced parentheses).
std::optional<AmountPieces> split_amount(std::string_view text);

bool is_space_char(char32_t c);

}  // namespace pallix::engine
