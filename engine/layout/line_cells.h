// A text line cut into a table's columns: each chunk goes to the column it
// stands in, a heading running over several columns becomes a spanning cell.
#pragma once

#include <utility>
#include <vector>

#include "layout/column_edges.h"
#include "layout/layout_settings.h"
#include "layout/table_draft.h"
#include "layout/text_lines.h"
#include "model/page.h"

namespace pallix::engine {

// One text line already cut into the table's columns.
struct LineCells {
  double baseline = 0;
  double font_size = 10;
  std::vector<DraftCell> cells;  // one per column; spans within the line only
};

// `table`: the x extent of the table's text.
LineCells place_line(const Page& page, const Line& line, const std::vector<Span>& gutters, const Span& table,
                     const LineCellSettings& settings);

// Where the text of columns c0..c1 lies: from the end of the gutter before
// c0 to the start of the gutter after c1 (the table's edges at the ends).
Span content_of(const std::vector<Span>& gutters, const Span& table, int c0, int c1);

// Columns [first, last] of each filled cell, left to right.
using Interval = std::pair<int, int>;
std::vector<Interval> filled_intervals(const std::vector<DraftCell>& cells);

// The text of `from` added to the same cells of `into` (the next line of the same row).
void append_cells(std::vector<DraftCell>& into, const std::vector<DraftCell>& from);

// Only the first column holds text.
bool label_only(const LineCells& row);

}  // namespace pallix::engine
