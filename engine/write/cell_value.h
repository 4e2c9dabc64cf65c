// Decides whether a table cell becomes a number in the workbook or stays text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "amounts/amount.h"

namespace pallix::engine {

struct NumberCell {
  double value = 0;           // "12.5%" is 0.125: the format multiplies by 100 again
  std::string number_format;  // shows the value as it was printed
};

// The cell as a number when it is an amount a spreadsheet can hold without
// changing it; nothing when it must stay text:
//  - not an amount (labels, dates, "=SUM(A1)", "+1-2"),
//  - zero-padded codes such as "00123", which a number would turn into 123,
//  - more than 15 significant digits: a double cannot hold them all and the
//    spreadsheet shows only 15, so a long account number or an exact large
//    amount would silently change; as text it stays exactly as printed.
// `trailing`: what a minus after a figure is in the cell's column.
std::optional<NumberCell> number_cell(std::string_view text, DecimalMark column_mark,
                                      TrailingMinus trailing = TrailingMinus::sign);

// A cell of a column whose brackets enclose shares ("(4.7)" under "(%)"): the
// share itself, positive, shown in its brackets as printed.
std::optional<NumberCell> bracketed_share_cell(std::string_view text, DecimalMark column_mark,
                                               TrailingMinus trailing = TrailingMinus::sign);

// The value of `amount` as the workbook stores it (a percent divided by 100),
// or nothing when a double cannot carry every printed digit.
std::optional<double> stored_value(const Amount& amount);

}  // namespace pallix::engine
