// Column headings set left of right-aligned figures can fall into the gutter
// before their column, so that two headings land in one column and the next
// column gets none. A heading line with exactly one phrase per column is then
// read in order: the k-th phrase heads the k-th column.
#pragma once

#include <vector>

#include "layout/column_edges.h"
#include "layout/line_cells.h"
#include "layout/text_lines.h"

namespace pallix::engine {

// `row`: `line` as the gutters placed it; rewritten in place when the
// placement left a column without a heading and each phrase stands in or
// next to the column its order gives it.
void place_headings_in_order(const Line& line, const std::vector<Span>& gutters, LineCells& row);

}  // namespace pallix::engine
