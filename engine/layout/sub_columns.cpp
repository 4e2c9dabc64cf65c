#include "layout/sub_columns.h"

#include <algorithm>

#include "layout/column_edges.h"
#include "layout/median.h"
#include "layout/text_lines.h"

namespace pallix::engine {
namespace {

// The words of a cell come ordered line by line and left to right within a
// line, the same half size telling lines apart as in the ordering, so each word
// need only sit level with the one before it.
constexpr SameLine kPhraseLine{
    .tolerance = 0.5, .from = SameLine::From::previous_word, .scale_by = SameLine::ScaleBy::word};

// Phrases of a cell: words of one line closer than a column gap.
std::vector<std::pair<Span, std::vector<int>>> phrases(const Page& page, std::vector<int> words) {
  std::sort(words.begin(), words.end(), [&](int a, int b) {
    const Box &x = page.words[a].box, &y = page.words[b].box;
    const double tol = 0.5 * usable_font_size(page.words[a]);
    return std::abs(x.y1 - y.y1) > tol ? x.y1 < y.y1 : x.x0 < y.x0;
  });
  const std::vector<int> line_of = line_numbers(heights_by_bottom(page, words), kPhraseLine);
  std::vector<std::pair<Span, std::vector<int>>> out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const Word& w = page.words[words[k]];
    if (k > 0 && line_of[k] == line_of[k - 1] && !separate_cells(page.words[words[k - 1]], w, usable_font_size(w))) {
      out.back().first.x1 = std::max(out.back().first.x1, w.box.x1);
      out.back().second.push_back(words[k]);
      continue;
    }
    out.push_back({{w.box.x0, w.box.x1}, {words[k]}});
  }
  return out;
}

// Some cell of the row holds an amount.
bool row_has_figures(const Page& page, const std::vector<DraftCell>& row) {
  return std::any_of(row.begin(), row.end(), [&](const DraftCell& c) { return holds_amount(page, c); });
}

// The first row with amounts, or the first row when none has: gutters come
// from the body, since headings above the first amounts may run across the
// columns they head.
std::size_t first_body_row(const Page& page, const DraftTable& d) {
  std::size_t body = 0;
  while (body < d.rows.size() && !row_has_figures(page, d.rows[body])) ++body;
  return body == d.rows.size() ? 0 : body;
}

// Several rows have text on both sides of the gutter.
bool text_on_both_sides(const std::vector<std::vector<Span>>& pieces, const Span& gutter) {
  int both = 0;
  for (const auto& row : pieces) {
    bool left = false, right = false;
    for (const Span& p : row) {
      left = left || p.x1 <= gutter.x0;
      right = right || p.x0 >= gutter.x1;
    }
    both += left && right;
  }
  return both >= 2;
}

// Gutters inside column c, from the phrases of its one-column body cells.
std::vector<Span> column_gutters(const Page& page, const DraftTable& d, int c, std::size_t body,
                                 const GutterSettings& settings) {
  std::vector<std::vector<Span>> pieces;
  std::vector<double> sizes;
  for (std::size_t r = body; r < d.rows.size(); ++r) {
    const DraftCell& cell = d.rows[r][c];
    if (cell.covered || cell.col_span != 1 || cell.words.empty()) continue;
    std::vector<Span> spans;
    for (const auto& [span, words] : phrases(page, cell.words)) spans.push_back(span);
    for (int w : cell.words) sizes.push_back(usable_font_size(page.words[w]));
    pieces.push_back(std::move(spans));
  }
  if (pieces.size() < 3 || sizes.empty()) return {};
  std::vector<Span> g = find_gutters(pieces, median_of(std::move(sizes), 0), settings);
  std::erase_if(g, [&](const Span& s) { return !text_on_both_sides(pieces, s); });
  return g;
}

// A one-column cell's phrases spread over the new columns out[base...]:
// phrases inside one new column first; a phrase running across new columns
// then spans them if they are still free, or else joins the cell it starts in.
void spread_phrases(const Page& page, const DraftCell& cell, const std::vector<Span>& gutters,
                    std::vector<DraftCell>& out, int base, double edge_inset) {
  const auto parts = phrases(page, cell.words);
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [span, words] : parts) {
      int a = column_at(gutters, span.x0 + edge_inset);
      const int b = column_at(gutters, span.x1 - edge_inset);
      if ((b > a) != (pass == 1)) continue;
      while (a > 0 && out[base + a].covered) --a;
      DraftCell& target = out[base + a];
      target.words.insert(target.words.end(), words.begin(), words.end());
      target.row_span = cell.row_span;
      if (b > a) {
        bool free = true;
        for (int k = a + 1; k <= b; ++k) free = free && out[base + k].words.empty() && !out[base + k].covered;
        if (free) {
          target.col_span = std::max(target.col_span, b - a + 1);
          for (int k = a + 1; k <= b; ++k) out[base + k].covered = true;
        }
      }
    }
}

// One row in the new columns; `first[c]` is the first new column of old column c.
std::vector<DraftCell> split_row(const Page& page, const std::vector<DraftCell>& row,
                                 const std::vector<std::vector<Span>>& gutters, const std::vector<int>& first,
                                 double edge_inset) {
  const int cols = static_cast<int>(row.size());
  std::vector<DraftCell> out(first[cols]);
  for (int c = 0; c < cols; ++c) {
    const DraftCell& cell = row[c];
    const int base = first[c], width = first[c + 1] - first[c];
    if (cell.covered) {
      for (int k = 0; k < width; ++k) out[base + k].covered = true;
      continue;
    }
    if (cell.col_span != 1 || width == 1) {
      out[base] = cell;
      out[base].col_span = first[c + cell.col_span] - base;
      for (int k = 1; k < width; ++k) out[base + k].covered = true;
      continue;
    }
    spread_phrases(page, cell, gutters[c], out, base, edge_inset);
  }
  return out;
}

}  // namespace

void split_unruled_columns(const Page& page, DraftTable& d, const LayoutSettings& settings) {
  if (d.rows.empty()) return;
  const int cols = static_cast<int>(d.rows[0].size());
  const std::size_t body = first_body_row(page, d);
  std::vector<std::vector<Span>> gutters(cols);
  bool any = false;
  for (int c = 0; c < cols; ++c) {
    gutters[c] = column_gutters(page, d, c, body, settings.gutters);
    any = any || !gutters[c].empty();
  }
  if (!any) return;
  std::vector<int> first(cols + 1, 0);
  for (int c = 0; c < cols; ++c) first[c + 1] = first[c] + static_cast<int>(gutters[c].size()) + 1;
  for (auto& row : d.rows) row = split_row(page, row, gutters, first, settings.sub_columns.edge_inset);
}

}  // namespace pallix::engine
