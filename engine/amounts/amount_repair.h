// Recognition misreads figures in a few well-known ways: a letter for a
// digit, a gap inside a number, a decimal point lost to a speck of dust. An
// amount column's other cells say how its figures look, and only that
// evidence makes a repair safe: a guess would put a wrong figure into a sum.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amounts/amount.h"

namespace pallix::engine {

// What the readable amounts of one column agree on.
struct AmountColumnEvidence {
  int amounts = 0;  // cells that read as amounts as they stand
  int dashes = 0;   // cells that print nil as a dash
  // The number of decimals every one of them prints; nothing when they differ
  // or there are none.
  std::optional<int> decimals;
  DecimalMark mark = DecimalMark::unknown;
  bool brackets = false;  // some cell prints a negative in brackets
};

// The evidence of `cells` (a column's body cells as read; blanks are ignored).
AmountColumnEvidence column_evidence(const std::vector<std::string>& cells);

// Whether a non-blank cell of an amount column reads as the column's other
// amounts do, as it stands: it parses, and does not lack the decimals every
// other amount of the column prints. A cell that does not deserves a
// second look at the page.
bool reads_as_column_amount(std::string_view text, const AmountColumnEvidence& evidence);

// The cell's figures without the marks recognition adds at their edges
// when the column's evidence leaves no doubt, else nothing: a ")" with no "("
// (the rule beside the cell) where the column prints no negative in
// brackets, a separator or colon after the last digit (a speck). The digits themselves are left as read. `evidence` must leave this
// cell out.
std::optional<std::string> without_stray_marks(std::string_view text, const AmountColumnEvidence& evidence);

// The cell's text repaired when the column's evidence leaves no doubt, else
// nothing. `evidence` must leave this cell out, so the cell cannot vouch for
// itself.
std::optional<std::string> certain_repair(std::string_view text, const AmountColumnEvidence& evidence);

}  // namespace pallix::engine
