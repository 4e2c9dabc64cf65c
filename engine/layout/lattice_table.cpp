#include "layout/lattice_table.h"

#include <algorithm>

#include "layout/text_lines.h"

namespace pallix::engine {
namespace {

int slot(const std::vector<double>& bounds, double v) {
  auto it = std::upper_bound(bounds.begin(), bounds.end(), v);
  return static_cast<int>(it - bounds.begin()) - 1;
}

// Baseline bands of a set of words: each word's band index.
std::vector<int> text_bands(const Page& page, const std::vector<int>& words, int& count) {
  std::vector<int> order(words.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return page.words[words[a]].box.y1 < page.words[words[b]].box.y1;
  });
  std::vector<int> band(words.size(), 0);
  count = 0;
  double ref = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Word& w = page.words[words[order[k]]];
    if (k == 0 || w.box.y1 - ref > 0.5 * usable_font_size(w)) {
      ++count;
      ref = w.box.y1;
    }
    band[order[k]] = count - 1;
  }
  return band;
}

}  // namespace

std::optional<LatticeResult> lattice_table(const Page& page, const Grid& grid, const std::vector<char>& taken) {
  const int rows = grid.rows(), cols = grid.columns();
  if (rows < 1 || cols < 2) return std::nullopt;
  // Words by the elementary cell their centre falls in.
  std::vector<std::vector<int>> in_cell(rows * cols);
  std::vector<int> placed;
  for (int i = 0; i < static_cast<int>(page.words.size()); ++i) {
    if (taken[i]) continue;
    const Box& b = page.words[i].box;
    const double cx = b.cx(), cy = b.cy();
    if (cx < grid.xs.front() || cx > grid.xs.back() || cy < grid.ys.front() || cy > grid.ys.back()) continue;
    const int r = std::clamp(slot(grid.ys, cy), 0, rows - 1), c = std::clamp(slot(grid.xs, cx), 0, cols - 1);
    in_cell[grid.owner[r * cols + c]].push_back(i);
    placed.push_back(i);
  }
  if (placed.empty()) return std::nullopt;

  // Rows of the grid that are ruled around but hold several lines of text in
  // several columns: when the grid rules hardly any rows, its rows are not
  // ruled at all (only the columns and the head are), and each text line is a row.
  int rows_with_text = 0;
  for (int r = 0; r < rows; ++r) {
    bool any = false;
    for (int c = 0; c < cols; ++c) any = any || !in_cell[r * cols + c].empty();
    rows_with_text += any;
  }

  LatticeResult out;
  out.draft.ruled = true;
  std::vector<int> band_by_word(page.words.size(), 0);
  for (int r = 0; r < rows; ++r) {
    std::vector<int> row_words;
    int multi_line_cells = 0;
    for (int c = 0; c < cols; ++c) {
      const int id = r * cols + c;
      if (grid.owner[id] != id) continue;
      int n = 0;
      text_bands(page, in_cell[id], n);
      multi_line_cells += n >= 3;
      row_words.insert(row_words.end(), in_cell[id].begin(), in_cell[id].end());
    }
    int bands = 1;
    std::vector<int> band_of;
    const bool split = rows_with_text <= 2 && multi_line_cells >= 2;
    if (split) {
      band_of = text_bands(page, row_words, bands);
      for (std::size_t k = 0; k < row_words.size(); ++k) band_by_word[row_words[k]] = band_of[k];
    }
    std::vector<std::vector<DraftCell>> sub(bands, std::vector<DraftCell>(cols));
    for (int c = 0; c < cols; ++c) {
      const int id = r * cols + c;
      const int owner = grid.owner[id];
      const int orow = owner / cols, ocol = owner % cols;
      if (owner != id) {
        for (auto& s : sub) s[c].covered = true;
        continue;
      }
      // Extent of the merged cell this elementary cell anchors.
      int rs = 1, cs = 1;
      while (orow + rs < rows && grid.owner[(orow + rs) * cols + ocol] == owner) ++rs;
      while (ocol + cs < cols && grid.owner[orow * cols + ocol + cs] == owner) ++cs;
      if (split) {
        for (int w : in_cell[id]) sub[band_by_word[w]][c].words.push_back(w);
        for (auto& s : sub) s[c].col_span = cs;
      } else {
        sub[0][c].words = in_cell[id];
        sub[0][c].row_span = rs;
        sub[0][c].col_span = cs;
      }
    }
    // A row span reaching into a split row only covers its first band.
    for (auto& s : sub) out.draft.rows.push_back(std::move(s));
  }
  // Row spans were counted in grid rows; split rows change that count, so
  // spans are only kept when nothing was split.
  const bool any_split = static_cast<int>(out.draft.rows.size()) != rows;
  if (any_split)
    for (auto& row : out.draft.rows)
      for (auto& cell : row) {
        if (cell.row_span > 1) cell.row_span = 1;
      }
  if (any_split) {
    // Cells covered from above are free again once spans are dropped.
    for (std::size_t r = 0; r < out.draft.rows.size(); ++r)
      for (int c = 0; c < cols; ++c) {
        DraftCell& cell = out.draft.rows[r][c];
        if (!cell.covered) continue;
        bool by_left = false;
        for (int j = c - 1; j >= 0; --j)
          if (!out.draft.rows[r][j].covered) {
            by_left = j + out.draft.rows[r][j].col_span > c;
            break;
          }
        if (!by_left) cell.covered = false;
      }
  }
  out.draft.header.assign(out.draft.rows.size(), false);
  drop_empty_rows_and_columns(out.draft);
  int filled_rows = 0;
  for (const auto& row : out.draft.rows) {
    int filled = 0;
    for (const auto& cell : row) filled += !cell.covered && !cell.words.empty();
    filled_rows += filled >= 1;
  }
  const int ncols = out.draft.rows.empty() ? 0 : static_cast<int>(out.draft.rows[0].size());
  if (filled_rows < 2 || ncols < 2) return std::nullopt;
  out.words = std::move(placed);
  return out;
}

}  // namespace pallix::engine
