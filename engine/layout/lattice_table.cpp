#include "layout/lattice_table.h"

#include <algorithm>
#include <array>

#include "layout/label_led_rows.h"
#include "layout/numeric_text.h"
#include "layout/sub_columns.h"
#include "layout/text_lines.h"
#include "layout/wrapped_rows.h"

namespace pallix::engine {
namespace {

int slot(const std::vector<double>& bounds, double v) {
  auto it = std::upper_bound(bounds.begin(), bounds.end(), v);
  return static_cast<int>(it - bounds.begin()) - 1;
}

// Baseline bands of a set of words: each word's band index, bands top to bottom.
std::vector<int> text_bands(const Page& page, const std::vector<int>& words, int& count) {
  std::vector<int> order(words.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return page.words[words[a]].box.y1 < page.words[words[b]].box.y1; });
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

// Does a phrase of these words run across x? Words of one line closer than a
// column gap are one phrase.
bool phrase_crosses(const Page& page, const std::vector<int>& words, double x, const ChunkSettings& chunking) {
  int bands = 0;
  const std::vector<int> band = text_bands(page, words, bands);
  for (int b = 0; b < bands; ++b) {
    std::vector<const Word*> line;
    for (std::size_t k = 0; k < words.size(); ++k)
      if (band[k] == b) line.push_back(&page.words[words[k]]);
    std::sort(line.begin(), line.end(), [](const Word* a, const Word* c) { return a->box.x0 < c->box.x0; });
    double x0 = line.front()->box.x0, x1 = line.front()->box.x1;
    for (std::size_t k = 1; k <= line.size(); ++k) {
      const bool breaks =
          k == line.size() || separate_cells(*line[k - 1], *line[k], usable_font_size(*line[k]), chunking);
      if (breaks) {
        if (x0 < x && x1 > x) return true;
        if (k == line.size()) break;
        x0 = line[k]->box.x0;
      }
      x1 = std::max(x1, line[k]->box.x1);
    }
  }
  return false;
}

// The rows and columns a merged grid cell covers, from the cell that owns it:
// first row, first column, last row, last column.
std::array<int, 4> merged_extent(const std::vector<int>& owner, int id, int rows, int cols) {
  const int r0 = id / cols, c0 = id % cols;
  int c1 = c0, r1 = r0;
  while (c1 + 1 < cols && owner[r0 * cols + c1 + 1] == id) ++c1;
  while (r1 + 1 < rows && owner[(r1 + 1) * cols + c0] == id) ++r1;
  return {r0, c0, r1, c1};
}

struct Merged {
  int r0, c0, r1, c1;
};

}  // namespace

std::optional<LatticeResult> lattice_table(const Page& page, const Grid& grid, const std::vector<char>& taken,
                                           const LayoutSettings& settings) {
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
    in_cell[r * cols + c].push_back(i);
    placed.push_back(i);
  }
  if (placed.empty()) return std::nullopt;

  // Merged cells of the grid. A missing rule is a span only when the text
  // agrees: words that fall into separate columns with no phrase running
  // across the missing rule are separate cells whose rule was never drawn.
  std::vector<int> owner = grid.owner;
  for (int id = 0; id < rows * cols; ++id) {
    if (owner[id] != id) continue;
    const auto [r0, c0, r1, c1] = merged_extent(owner, id, rows, cols);
    if (c1 == c0) continue;
    std::vector<int> words;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        words.insert(words.end(), in_cell[r * cols + c].begin(), in_cell[r * cols + c].end());
    int sides_with_text = 0;
    bool crossed = false;
    for (int c = c0; c <= c1; ++c) {
      bool any = false;
      for (int r = r0; r <= r1; ++r) any = any || !in_cell[r * cols + c].empty();
      sides_with_text += any;
      if (c > c0 && phrase_crosses(page, words, grid.xs[c], settings.chunks)) crossed = true;
    }
    if (crossed || sides_with_text < 2) continue;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) owner[r * cols + c] = r * cols + c;
    // Keep the row span column by column.
    for (int c = c0; c <= c1; ++c)
      for (int r = r0 + 1; r <= r1; ++r) owner[r * cols + c] = r0 * cols + c;
  }
  // The same for a missing rule between rows: lines of a merged cell that
  // stand level with text in separate rows beside it belong to those rows.
  for (int id = 0; id < rows * cols; ++id) {
    if (owner[id] != id) continue;
    const auto [r0, c0, r1, c1] = merged_extent(owner, id, rows, cols);
    if (r1 == r0) continue;
    int rows_with_text = 0, rows_level = 0;
    for (int r = r0; r <= r1; ++r) {
      std::vector<int> here;
      for (int c = c0; c <= c1; ++c)
        here.insert(here.end(), in_cell[r * cols + c].begin(), in_cell[r * cols + c].end());
      if (here.empty()) continue;
      ++rows_with_text;
      bool level = false;
      for (int c = 0; c < cols && !level; ++c) {
        if (c >= c0 && c <= c1) continue;
        const int other = r * cols + c;
        if (owner[other] != other || (r + 1 < rows && owner[(r + 1) * cols + c] == other)) continue;
        for (int w : in_cell[other])
          for (int h : here)
            if (std::abs(page.words[w].box.y1 - page.words[h].box.y1) <=
                settings.ruled_rows.level * usable_font_size(page.words[h]))
              level = true;
      }
      rows_level += level;
    }
    if (rows_with_text < 2 || rows_level < rows_with_text) continue;
    for (int r = r0; r <= r1; ++r) {
      const int row_anchor = r * cols + c0;
      for (int c = c0; c <= c1; ++c) owner[r * cols + c] = row_anchor;
    }
  }

  auto extent = [&](int id) {
    Merged m{id / cols, id % cols, id / cols, id % cols};
    while (m.c1 + 1 < cols && owner[m.r0 * cols + m.c1 + 1] == id) ++m.c1;
    while (m.r1 + 1 < rows && owner[(m.r1 + 1) * cols + m.c0] == id) ++m.r1;
    return m;
  };

  LatticeResult out;
  out.draft.ruled = true;
  std::vector<int> band_by_word(page.words.size(), 0);
  auto merged_words = [&](int id) {
    const Merged m = extent(id);
    std::vector<int> words;
    for (int rr = m.r0; rr <= m.r1; ++rr)
      for (int cc = m.c0; cc <= m.c1; ++cc)
        words.insert(words.end(), in_cell[rr * cols + cc].begin(), in_cell[rr * cols + cc].end());
    return words;
  };
  // Merged cells whose lines became rows of their own no longer span down.
  std::vector<char> released(rows * cols, 0);
  for (int r = 0; r < rows; ++r) {
    // A grid row holding several lines of amounts side by side in several
    // cells: its rows were never ruled (only the columns and the head are),
    // and each text line is a row. Wrapped text in a ruled row stays one cell.
    std::vector<int> row_words;
    int numeric_multi = 0, multi = 0;
    for (int c = 0; c < cols; ++c) {
      const int id = r * cols + c;
      if (owner[id] != id) continue;
      const std::vector<int> ws = merged_words(id);
      int n = 0;
      const std::vector<int> band = text_bands(page, ws, n);
      row_words.insert(row_words.end(), ws.begin(), ws.end());
      if (n < 2) continue;
      ++multi;
      // A line of amounts, or of a label with its amount at the right end
      // (label and amount columns that share one ruled column).
      std::vector<int> rightmost(n, -1);
      for (std::size_t k = 0; k < ws.size(); ++k) {
        int& right = rightmost[band[k]];
        if (right < 0 || page.words[ws[k]].box.x1 > page.words[right].box.x1) right = ws[k];
      }
      std::vector<char> numeric_band(n, 0);
      for (int b = 0; b < n; ++b) {
        bool all = true;
        for (std::size_t k = 0; k < ws.size(); ++k)
          if (band[k] == b && !looks_numeric(page.words[ws[k]].text)) all = false;
        numeric_band[b] = all || (rightmost[b] >= 0 && looks_numeric(page.words[rightmost[b]].text) &&
                                  !is_dash(page.words[rightmost[b]].text));
      }
      // Most of its lines amounts (a stray symbol or footnote line aside).
      numeric_multi += 5 * std::count(numeric_band.begin(), numeric_band.end(), 1) >= 4 * n;
    }
    int bands = 1;
    bool split = multi >= 2 && numeric_multi >= 1;
    if (split) {
      const std::vector<int> band = text_bands(page, row_words, bands);
      for (std::size_t k = 0; k < row_words.size(); ++k) band_by_word[row_words[k]] = band[k];
    } else if (multi >= 2 && owner[r * cols] == r * cols) {
      // Text rows not ruled: led by the lines of the label column.
      std::vector<std::vector<int>> others;
      for (int c = 1; c < cols; ++c)
        if (owner[r * cols + c] == r * cols + c) others.push_back(merged_words(r * cols + c));
      const std::vector<double> starts =
          label_led_row_starts(page, merged_words(r * cols), others, settings.ruled_rows);
      if (!starts.empty()) {
        split = true;
        bands = static_cast<int>(starts.size()) + 1;
        for (int w : row_words)
          band_by_word[w] =
              static_cast<int>(std::upper_bound(starts.begin(), starts.end(), page.words[w].box.y1) - starts.begin());
      }
    }
    std::vector<std::vector<DraftCell>> sub(bands, std::vector<DraftCell>(cols));
    for (int c = 0; c < cols; ++c) {
      const int id = r * cols + c;
      if (owner[id] != id) {
        // Covered, unless its merged cell was released into text lines above.
        const bool freed = released[owner[id]] && owner[id] / cols != r;
        for (auto& s : sub) s[c].covered = !freed;
        continue;
      }
      const Merged m = extent(id);
      std::vector<int> words = merged_words(id);
      if (split) {
        for (int w : words) sub[band_by_word[w]][c].words.push_back(w);
        for (auto& s : sub) s[c].col_span = m.c1 - m.c0 + 1;
        if (m.r1 > r) released[id] = 1;
      } else {
        sub[0][c].words = std::move(words);
        sub[0][c].row_span = m.r1 - m.r0 + 1;
        sub[0][c].col_span = m.c1 - m.c0 + 1;
        for (int b = 1; b < bands; ++b) sub[b][c].covered = true;
      }
    }
    if (!split) {
      out.draft.rows.push_back(std::move(sub[0]));
      continue;
    }
    // The text lines of a split row are joined like an unruled table's:
    // a label wrapped onto a second line stays with its amounts.
    std::vector<LineCells> band_rows;
    for (auto& s : sub) {
      LineCells lc;
      std::vector<double> bases, sizes;
      for (const DraftCell& cell : s)
        for (int w : cell.words) {
          bases.push_back(page.words[w].baseline);
          sizes.push_back(usable_font_size(page.words[w]));
        }
      if (!bases.empty()) {
        std::nth_element(bases.begin(), bases.begin() + bases.size() / 2, bases.end());
        std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
        lc.baseline = bases[bases.size() / 2];
        lc.font_size = sizes[sizes.size() / 2];
      }
      lc.cells = std::move(s);
      band_rows.push_back(std::move(lc));
    }
    for (auto& row : join_rows(page, band_rows, 0, settings.rows).rows) out.draft.rows.push_back(std::move(row));
  }
  out.draft.header.assign(out.draft.rows.size(), false);
  settle_spans(out.draft);
  drop_empty_rows_and_columns(out.draft);
  split_unruled_columns(page, out.draft, settings);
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
