#include "layout/line_cells.h"

#include <algorithm>
#include <cmath>

namespace pallix::engine {
namespace {

// The cell that holds text for column c: the span's anchor when c is covered.
DraftCell& anchor_of(LineCells& row, int c) {
  while (c > 0 && row.cells[c].covered) --c;
  return row.cells[c];
}

// A heading running over several columns spans them when it is centred over
// them; one that only touches a neighbour with a sliver (a heading wider than
// its narrow column) does not span that neighbour.
void trim_slivers(const std::vector<Span>& gutters, const Span& table, const Box& box, int& c0, int& c1,
                  const LineCellSettings& s) {
  const Span over = content_of(gutters, table, c0, c1);
  if (std::abs(box.cx() - (over.x0 + over.x1) / 2) <=
      s.centred_share * (over.x1 - over.x0) + s.centred_height * box.height())
    return;
  auto share = [&](int c) {
    const double lo = c == 0 ? -1e300 : (gutters[c - 1].x0 + gutters[c - 1].x1) / 2;
    const double hi = c == static_cast<int>(gutters.size()) ? 1e300 : (gutters[c].x0 + gutters[c].x1) / 2;
    const double w = box.width();
    return w > 0 ? (std::min(hi, box.x1) - std::max(lo, box.x0)) / w : 1.0;
  };
  while (c0 < c1 && share(c0) < s.sliver) ++c0;
  while (c1 > c0 && share(c1) < s.sliver) --c1;
}

}  // namespace

Span content_of(const std::vector<Span>& gutters, const Span& table, int c0, int c1) {
  return {c0 == 0 ? table.x0 : gutters[c0 - 1].x1, c1 == static_cast<int>(gutters.size()) ? table.x1 : gutters[c1].x0};
}

LineCells place_line(const Page& page, const Line& l, const std::vector<Span>& gutters, const Span& table,
                     const LineCellSettings& s) {
  const int ncols = static_cast<int>(gutters.size()) + 1;
  LineCells row;
  row.baseline = l.baseline;
  row.font_size = l.font_size;
  row.cells.assign(ncols, {});
  const double eps = s.edge_inset * l.font_size;
  for (const Chunk& ch : l.chunks) {
    int c0 = column_at(gutters, ch.box.x0 + eps), c1 = column_at(gutters, ch.box.x1 - eps);
    if (c0 >= c1) {
      auto& cell = anchor_of(row, std::min(c0, c1));
      cell.words.insert(cell.words.end(), ch.words.begin(), ch.words.end());
      continue;
    }
    if (ch.numeric) {
      // Several amounts closer together than a column gap: each word to its column.
      for (int w : ch.words) anchor_of(row, column_at(gutters, page.words[w].box.cx())).words.push_back(w);
      continue;
    }
    // Text running over several columns: one cell spanning them, unless it
    // would overlap text already placed there.
    trim_slivers(gutters, table, ch.box, c0, c1, s);
    if (c0 == c1) {
      auto& cell = anchor_of(row, c0);
      cell.words.insert(cell.words.end(), ch.words.begin(), ch.words.end());
      continue;
    }
    bool free = true;
    for (int c = c0; c <= c1; ++c) free = free && row.cells[c].words.empty() && !row.cells[c].covered;
    if (!free) {
      auto& cell = anchor_of(row, c0);
      cell.words.insert(cell.words.end(), ch.words.begin(), ch.words.end());
      continue;
    }
    row.cells[c0].words = ch.words;
    row.cells[c0].col_span = c1 - c0 + 1;
    for (int c = c0 + 1; c <= c1; ++c) row.cells[c].covered = true;
  }
  return row;
}

std::vector<Interval> filled_intervals(const std::vector<DraftCell>& cells) {
  std::vector<Interval> out;
  for (int c = 0; c < static_cast<int>(cells.size()); ++c)
    if (!cells[c].covered && !cells[c].words.empty()) out.emplace_back(c, c + cells[c].col_span - 1);
  return out;
}

void append_cells(std::vector<DraftCell>& into, const std::vector<DraftCell>& from) {
  for (std::size_t c = 0; c < into.size(); ++c) {
    if (from[c].covered || from[c].words.empty()) continue;
    if (into[c].covered) continue;  // cannot happen for compatible rows; keep the text out rather than corrupt spans
    into[c].words.insert(into[c].words.end(), from[c].words.begin(), from[c].words.end());
    into[c].col_span = std::max(into[c].col_span, from[c].col_span);
    for (int k = 1; k < from[c].col_span; ++k) into[c + k].covered = true;
  }
}

bool label_only(const LineCells& r) {
  const auto iv = filled_intervals(r.cells);
  return iv.size() == 1 && iv[0].first == 0;
}

}  // namespace pallix::engine
