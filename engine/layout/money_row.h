// A first line that prints money ("Stadt Rödermark   29.850 € (85,29 %)")
// is the table's first row, not its column heads, when the line below it
// prints figures the same way: heads name columns, they do not hold amounts.
#pragma once

#include "layout/line_cells.h"
#include "model/page.h"

namespace pallix::engine {

// A label and, in every other filled cell, an amount written with thousands
// or decimal separators or a currency sign; dates ("31.12.2024") are heads.
bool reads_as_money_row(const Page& page, const LineCells& row);

}  // namespace pallix::engine
