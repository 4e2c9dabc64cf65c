// Ruling lines merged into straight segments, and the grids they draw: the
// skeleton of a ruled table, with a span wherever a line between two cells is
// missing.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "model/page.h"

namespace pallix::engine {

// A straight rule: for a horizontal one `at` is its y and [from, to] its x
// extent; for a vertical one `at` is its x and [from, to] its y extent.
struct Segment {
  double at = 0;
  double from = 0, to = 0;
};

struct Rules {
  std::vector<Segment> horizontal;  // sorted by at, then from
  std::vector<Segment> vertical;
};

// Collinear pieces joined (dashed and tiled strokes become one line); thin
// filled rectangles count as rules; boxes that are not finite are ignored.
Rules merge_rules(const Page& page, const RulingSettings& settings = {});

// One ruled grid: boundaries left to right and top to bottom, and for every
// elementary cell (row-major) the id of the merged cell it belongs to. The ids
// are the row-major index of each merged cell's top-left elementary cell.
struct Grid {
  std::vector<double> xs;  // columns + 1 boundaries
  std::vector<double> ys;  // rows + 1 boundaries
  std::vector<int> owner;  // rows * columns
  Box box;

  int rows() const { return static_cast<int>(ys.size()) - 1; }
  int columns() const { return static_cast<int>(xs.size()) - 1; }
};

// Grids with at least two columns, top to bottom.
std::vector<Grid> find_grids(const Rules& rules, const RulingSettings& settings = {});

}  // namespace pallix::engine
