// Items tables whose items run over several lines: article numbers, GTINs,
// price notes and packing notes printed under each item row. The lines
// between two item rows belong to the table as long as the next item row
// stands under the same head at the same column positions.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/table_regions.h"
#include "layout/text_lines.h"

namespace pallix::engine {

// `regions` (top to bottom, from find_regions) with every items table carried
// on over its items' sub-lines; the regions it reaches into join it.
std::vector<Region> bridge_item_sub_lines(const std::vector<Line>& lines, const std::vector<Region>& regions,
                                          const RegionSettings& settings);

// The region's first item row under its head: where the head ends even when
// that row prints no amount (no price, a rate of 0 %). -1 when the region
// opens with no head of columns or holds no item row.
int first_item_row(const std::vector<Line>& lines, const Region& region, const RegionSettings& settings);

}  // namespace pallix::engine
