// Column headings set only a word space apart ("Disc.% Taxes", "BTW Prijs
// incl. BTW") read as one phrase running over several figure columns, as if
// it were a heading spanning them. When no heading line below divides those
// columns, the phrase is each column's own heading: it is cut at the word gaps
// that best line each part up with its column's figures.
#pragma once

#include <vector>

#include "layout/column_edges.h"
#include "layout/layout_settings.h"
#include "layout/line_cells.h"
#include "model/page.h"

namespace pallix::engine {

// The first `count` of `rows` are heading candidates, the rest the body.
void split_joined_headings(const Page& page, std::vector<LineCells>& rows, int count, const std::vector<Span>& gutters,
                           const HeadingSettings& settings);

}  // namespace pallix::engine
