// Column boundaries of an unruled table from where its text is not: x ranges
// that no cell of the body rows covers (gutters). Right-aligned amounts,
// left-aligned labels and centred headings all leave such gutters between
// columns, whatever their alignment.
#pragma once

#include <vector>

#include "layout/layout_settings.h"

namespace pallix::engine {

struct Span {
  double x0 = 0, x1 = 0;
};

// `rows`: the cell-sized pieces of text (chunks) of each body row.
// `font_size`: the table's typical size; tolerances scale with it.
// Returns the gutters left to right; a gutter may be crossed by a few pieces
// that run right through it (a label overhanging an empty cell), never by a
// piece that starts or ends inside it.
std::vector<Span> find_gutters(const std::vector<std::vector<Span>>& rows, double font_size,
                               const GutterSettings& settings = {});

// Index of the column (0 = left of the first gutter) that x falls in.
int column_at(const std::vector<Span>& gutters, double x);

}  // namespace pallix::engine
