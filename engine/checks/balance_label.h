// Whether a row's label names a balance of an account or a carried amount
// ("Opening balance", "Saldo anterior", "前月繰越"): an anchor of a roll-forward,
// never an addend of a column sum.
#pragma once

#include <string_view>

namespace pallix::engine {

enum class BalanceSide {
  none,
  opening,  // opening, previous, beginning, brought forward
  closing,  // closing, new, ending, carried forward
  dated,    // "Balance at 31 December 2024": which end it is follows from where it stands
};

BalanceSide read_balance_label(std::string_view text);

// Whether the label calls its figure a balance ("Balance brought forward",
// "Saldovortrag") rather than only a carried amount ("Brought forward",
// "Übertrag", "Report"), which may as well be a column's sum so far.
bool names_a_balance(std::u32string_view normalised_label);

}  // namespace pallix::engine
