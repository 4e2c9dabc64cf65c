// Gutters that the body's text hides but its headings show: two stacks of
// figures stand apart, each under a heading of its own, while a label or a
// footer line of the body runs across the gap between them. Separate heading
// words over separate figure stacks are separate columns.
#pragma once

#include <vector>

#include "layout/column_edges.h"
#include "layout/layout_settings.h"
#include "layout/text_lines.h"

namespace pallix::engine {

// lines[first, data) are headings over the body lines[data, last]. Returns
// `gutters` with the gaps the headings settle added, left to right.
std::vector<Span> add_headed_gutters(const std::vector<Line>& lines, int first, int data, int last,
                                     std::vector<Span> gutters, double font_size, const GutterSettings& settings = {});

// A heading word of a row of column heads standing wholly inside a body
// gutter, between the heads of the columns either side of it, heads a column
// the body leaves empty on this page (an items table whose items print no
// price, a card's fees): the gutter becomes two, one either side of it.
std::vector<Span> split_under_lone_headings(const std::vector<Line>& lines, int first, int data,
                                            std::vector<Span> gutters, double font_size,
                                            const GutterSettings& settings = {});

}  // namespace pallix::engine
