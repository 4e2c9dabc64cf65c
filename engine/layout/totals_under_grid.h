// A grid of figures (a tax breakdown, say) with an invoice's totals printed
// right under it as label | amount lines. The totals' amounts line up with the
// grid's last column, so the lines read as rows of the grid, and their labels
// then fill the grid's figure columns with words.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/table_regions.h"
#include "layout/text_lines.h"

namespace pallix::engine {

// `regions` with each one ended where a totals block starts whose labels lie
// right across figures of the rows above: a cell of a grid holds its column's
// figure, never words running over it. The block's lines are left to the
// totals-block finder.
std::vector<Region> end_grids_at_totals_blocks(const std::vector<Line>& lines, const std::vector<Region>& regions,
                                               const TotalsBlockSettings& settings);

}  // namespace pallix::engine
