// The spreadsheet number format that shows an amount the way it was printed.
#pragma once

#include <string>
#include <string_view>

#include "amounts/amount.h"

namespace pallix::engine {

// A format code for `amount`, read from the cell text `printed`: decimals,
// thousands separator, percent, the currency where it was printed (before or
// after, with or without a space), negatives as printed ((1), 1-, 1 CR, △1),
// and a printed dash kept as that dash for zero.
// Format codes always use "," and "."; the reader's locale decides the marks shown.
std::string number_format_for(const Amount& amount, std::string_view printed);

}  // namespace pallix::engine
