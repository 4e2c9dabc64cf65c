// The words of a cash flow statement's last lines: cash at the start and at the
// end of the period, the net change between them, and the effect of exchange
// rates on cash held in other currencies.
#pragma once

#include <string_view>

namespace pallix::engine {

enum class CashLine {
  none,
  opening,   // "Cash and cash equivalents at beginning of year", "Trésorerie à l'ouverture"
  closing,   // "... at end of year", "Finanzmittelfonds am Ende der Periode"
  dated,     // "Cash at 31 December 2024": opening or closing by where it stands
  change,    // "Net increase (decrease) in cash", "Variation de trésorerie"
  exchange,  // "Effect of exchange rate changes on cash"
};

CashLine cash_line(std::string_view label);

}  // namespace pallix::engine
