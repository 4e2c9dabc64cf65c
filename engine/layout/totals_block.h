// An invoice's totals printed as lines of text ("Positionssumme  473,00",
// "Steuerbetrag  56,87", "Zahlbetrag  529,87") with nothing drawn to make them
// a table: a run of such lines becomes a two-column table, label | amount, so
// its figures are checked and reach the workbook like any other table's.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/stream_table.h"
#include "layout/text_lines.h"

namespace pallix::engine {

// `lines`: the page's text lines top to bottom; only lines still `free` (in
// no table) are read.
std::vector<StreamResult> totals_blocks(const std::vector<Line>& lines, const std::vector<char>& free,
                                        const TotalsBlockSettings& settings);

struct TotalsBlockLabel {
  int line = 0;
  Box label;
};

// The first block among lines [first, last] read as if they stood alone: each
// of its lines with the extent of its label; empty when they hold none.
std::vector<TotalsBlockLabel> first_totals_block(const std::vector<Line>& lines, int first, int last,
                                                 const TotalsBlockSettings& settings);

}  // namespace pallix::engine
