#include "layout/totals_under_grid.h"

#include <algorithm>

#include "layout/totals_block.h"

namespace pallix::engine {
namespace {

bool has_figure(const Line& line) {
  return line.chunks.size() >= 2 &&
         std::any_of(line.chunks.begin(), line.chunks.end(), [](const Chunk& c) { return c.numeric; });
}

// The label covers some figure of the rows `first`..`end`-1 from edge to edge.
bool runs_over_figures(const std::vector<Line>& lines, int first, int end, const Box& label) {
  for (int i = first; i < end; ++i)
    for (const Chunk& c : lines[static_cast<std::size_t>(i)].chunks)
      if (c.numeric && lines[static_cast<std::size_t>(i)].chunks.size() >= 2 && label.x0 <= c.box.x0 &&
          label.x1 >= c.box.x1)
        return true;
  return false;
}

// The labels start where the rows above print a figure (within `tol`): inside
// a column of figures, or right at its edge, not in a gutter between columns
// the way totals under an items table start.
bool starts_at_figures(const std::vector<Line>& lines, int first, int end, const Box& label, double tol) {
  for (int i = first; i < end; ++i)
    for (const Chunk& c : lines[static_cast<std::size_t>(i)].chunks)
      if (c.numeric && lines[static_cast<std::size_t>(i)].chunks.size() >= 2 && label.x0 >= c.box.x0 - tol &&
          label.x0 <= c.box.x1 + tol)
        return true;
  return false;
}

// The line the block starts on when it closes the grid above it; -1 otherwise.
int block_under_grid(const std::vector<Line>& lines, const Region& region, const TotalsBlockSettings& s) {
  const auto block = first_totals_block(lines, region.first + 1, region.last, s);
  if (block.empty()) return -1;
  const int start = block.front().line;
  const auto figure_rows = std::count_if(lines.begin() + region.first, lines.begin() + start, has_figure);
  const double tol = s.label_edge * lines[static_cast<std::size_t>(start)].font_size;
  if (figure_rows == 0 || !starts_at_figures(lines, region.first, start, block.front().label, tol)) return -1;
  const auto over = std::count_if(block.begin(), block.end(), [&](const TotalsBlockLabel& l) {
    return runs_over_figures(lines, region.first, start, l.label);
  });
  return over >= s.labels_over_grid ? start : -1;
}

}  // namespace

std::vector<Region> end_grids_at_totals_blocks(const std::vector<Line>& lines, const std::vector<Region>& regions,
                                               const TotalsBlockSettings& settings) {
  std::vector<Region> out;
  for (Region region : regions) {
    const int start = block_under_grid(lines, region, settings);
    if (start < 0) {
      out.push_back(std::move(region));
      continue;
    }
    int last = start - 1;
    while (last > region.first && lines[static_cast<std::size_t>(last)].chunks.size() < 2) --last;
    region.last = last;
    std::erase_if(region.sub_lines, [&](int i) { return i > last; });
    out.push_back(std::move(region));
  }
  return out;
}

}  // namespace pallix::engine
