// Totals printed a few blank lines under the table they close ("SUBTOTAL" as
// the table's last row, then "TOTAL" and "TOTAL AMOUNT DUE" further down, each
// alone on its line). The gap ends the table for the gutter finder, but the
// lines stand in the table's label column and their figures end on its amount
// column: they are rows of it.
#pragma once

#include <vector>

#include "layout/stream_table.h"
#include "layout/text_lines.h"
#include "model/page.h"

namespace pallix::engine {

// Adds to `table` the total lines right under it. Only lines that are `free`
// and in none of `others` are taken; the table must itself end on a total, so
// the lines continue a run of totals rather than start one.
void take_trailing_totals(const Page& page, const std::vector<Line>& lines, const std::vector<char>& free,
                          const std::vector<StreamResult>& others, StreamResult& table);

}  // namespace pallix::engine
