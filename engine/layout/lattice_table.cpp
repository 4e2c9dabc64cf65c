#include "layout/lattice_table.h"

#include <algorithm>
#include <array>

#include "layout/label_led_rows.h"
#include "layout/median.h"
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

// The text lines inside one ruled cell. The rules already fence the cell's
// words off from its neighbours, so a band can be as loose as half the size
// of the word joining it, measured from the band's first word.
constexpr SameLine kCellBand{.tolerance = 0.5, .from = SameLine::From::line_start, .scale_by = SameLine::ScaleBy::word};

// Baseline bands of a set of words: each word's band index, bands top to bottom.
std::vector<int> text_bands(const Page& page, const std::vector<int>& words, int& count) {
  std::vector<int> order(words.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return page.words[words[a]].box.y1 < page.words[words[b]].box.y1; });
  std::vector<int> sorted(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) sorted[k] = words[order[k]];
  const std::vector<int> line_of = line_numbers(heights_by_bottom(page, sorted), kCellBand);
  std::vector<int> band(words.size(), 0);
  for (std::size_t k = 0; k < order.size(); ++k) band[order[k]] = line_of[k];
  count = line_of.empty() ? 0 : line_of.back() + 1;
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

// The grid's elementary cells with the words whose centre falls in each, and
// the merged cell that owns each (the grid's spans, as the text revises them).
struct GridCells {
  int rows = 0, cols = 0;
  std::vector<std::vector<int>> words;  // row-major, like Grid::owner
  std::vector<int> owner;

  const std::vector<int>& at(int r, int c) const { return words[r * cols + c]; }
  bool is_anchor(int id) const { return owner[id] == id; }
  std::array<int, 4> extent(int id) const { return merged_extent(owner, id, rows, cols); }
  // The words of a merged cell, row by row.
  std::vector<int> merged_words(int id) const {
    const auto [r0, c0, r1, c1] = extent(id);
    std::vector<int> out;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) out.insert(out.end(), at(r, c).begin(), at(r, c).end());
    return out;
  }
};

// Words by the elementary cell their centre falls in; `placed` lists them all.
GridCells place_words(const Page& page, const Grid& grid, const std::vector<char>& taken, std::vector<int>& placed) {
  const int rows = grid.rows(), cols = grid.columns();
  GridCells cells{rows, cols, std::vector<std::vector<int>>(rows * cols), grid.owner};
  for (int i = 0; i < static_cast<int>(page.words.size()); ++i) {
    if (taken[i]) continue;
    const Box& b = page.words[i].box;
    const double cx = b.cx(), cy = b.cy();
    if (cx < grid.xs.front() || cx > grid.xs.back() || cy < grid.ys.front() || cy > grid.ys.back()) continue;
    const int r = std::clamp(slot(grid.ys, cy), 0, rows - 1), c = std::clamp(slot(grid.xs, cx), 0, cols - 1);
    cells.words[r * cols + c].push_back(i);
    placed.push_back(i);
  }
  return cells;
}

// A missing rule between columns is a span only when the text agrees: words
// that fall into separate columns with no phrase running across the missing
// rule are separate cells whose rule was never drawn.
void split_undrawn_columns(const Page& page, const std::vector<double>& xs, GridCells& cells,
                           const ChunkSettings& chunking) {
  const int cols = cells.cols;
  for (int id = 0; id < cells.rows * cols; ++id) {
    if (!cells.is_anchor(id)) continue;
    const auto [r0, c0, r1, c1] = cells.extent(id);
    if (c1 == c0) continue;
    const std::vector<int> words = cells.merged_words(id);
    int sides_with_text = 0;
    bool crossed = false;
    for (int c = c0; c <= c1; ++c) {
      bool any = false;
      for (int r = r0; r <= r1; ++r) any = any || !cells.at(r, c).empty();
      sides_with_text += any;
      if (c > c0 && phrase_crosses(page, words, xs[c], chunking)) crossed = true;
    }
    if (crossed || sides_with_text < 2) continue;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cells.owner[r * cols + c] = r * cols + c;
    // Keep the row span column by column.
    for (int c = c0; c <= c1; ++c)
      for (int r = r0 + 1; r <= r1; ++r) cells.owner[r * cols + c] = r0 * cols + c;
  }
}

// Some word of `here` (text of grid row r in columns c0..c1) stands level with
// text of a one-row cell beside those columns.
bool level_with_text_beside(const Page& page, const GridCells& cells, int r, int c0, int c1,
                            const std::vector<int>& here, double level) {
  for (int c = 0; c < cells.cols; ++c) {
    if (c >= c0 && c <= c1) continue;
    const int other = r * cells.cols + c;
    if (!cells.is_anchor(other) || (r + 1 < cells.rows && cells.owner[(r + 1) * cells.cols + c] == other)) continue;
    for (int w : cells.words[other])
      for (int h : here)
        if (std::abs(page.words[w].box.y1 - page.words[h].box.y1) <= level * usable_font_size(page.words[h]))
          return true;
  }
  return false;
}

// The same for a missing rule between rows: lines of a merged cell that
// stand level with text in separate rows beside it belong to those rows.
void split_undrawn_rows(const Page& page, GridCells& cells, double level) {
  const int cols = cells.cols;
  for (int id = 0; id < cells.rows * cols; ++id) {
    if (!cells.is_anchor(id)) continue;
    const auto [r0, c0, r1, c1] = cells.extent(id);
    if (r1 == r0) continue;
    int rows_with_text = 0, rows_level = 0;
    for (int r = r0; r <= r1; ++r) {
      std::vector<int> here;
      for (int c = c0; c <= c1; ++c) here.insert(here.end(), cells.at(r, c).begin(), cells.at(r, c).end());
      if (here.empty()) continue;
      ++rows_with_text;
      rows_level += level_with_text_beside(page, cells, r, c0, c1, here, level);
    }
    if (rows_with_text < 2 || rows_level < rows_with_text) continue;
    for (int r = r0; r <= r1; ++r) {
      const int row_anchor = r * cols + c0;
      for (int c = c0; c <= c1; ++c) cells.owner[r * cols + c] = row_anchor;
    }
  }
}

// Most of a cell's `n` text lines (`band` per word of `ws`) are amounts, a
// stray symbol or footnote line aside: all the line's words print numbers, or
// the rightmost one does (label and amount columns sharing one ruled column).
bool mostly_amount_lines(const Page& page, const std::vector<int>& ws, const std::vector<int>& band, int n) {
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
  return 5 * std::count(numeric_band.begin(), numeric_band.end(), 1) >= 4 * n;
}

// How one grid row reads: as one row, or split into `count` text rows.
struct RowBands {
  bool split = false;
  int count = 1;
};

// A grid row holding several lines of amounts side by side in several cells:
// its rows were never ruled (only the columns and the head are), and each
// text line is a row. Otherwise text rows may be led by the lines of the
// label column. Wrapped text in a ruled row stays one cell. Each word's text
// row goes into `band_of`.
RowBands text_rows_of(const Page& page, const GridCells& cells, int r, std::vector<int>& band_of,
                      const RuledRowSettings& settings) {
  const int cols = cells.cols;
  std::vector<int> row_words;
  int amount_cells = 0, multi_line_cells = 0;
  for (int c = 0; c < cols; ++c) {
    const int id = r * cols + c;
    if (!cells.is_anchor(id)) continue;
    const std::vector<int> ws = cells.merged_words(id);
    int n = 0;
    const std::vector<int> band = text_bands(page, ws, n);
    row_words.insert(row_words.end(), ws.begin(), ws.end());
    if (n < 2) continue;
    ++multi_line_cells;
    amount_cells += mostly_amount_lines(page, ws, band, n);
  }
  RowBands out;
  if (multi_line_cells >= 2 && amount_cells >= 1) {
    out.split = true;
    const std::vector<int> band = text_bands(page, row_words, out.count);
    for (std::size_t k = 0; k < row_words.size(); ++k) band_of[row_words[k]] = band[k];
  } else if (multi_line_cells >= 2 && cells.is_anchor(r * cols)) {
    std::vector<std::vector<int>> others;
    for (int c = 1; c < cols; ++c)
      if (cells.is_anchor(r * cols + c)) others.push_back(cells.merged_words(r * cols + c));
    const std::vector<double> starts = label_led_row_starts(page, cells.merged_words(r * cols), others, settings);
    if (!starts.empty()) {
      out.split = true;
      out.count = static_cast<int>(starts.size()) + 1;
      for (int w : row_words)
        band_of[w] =
            static_cast<int>(std::upper_bound(starts.begin(), starts.end(), page.words[w].box.y1) - starts.begin());
    }
  }
  return out;
}

// The draft cells of grid row r: one row, or one per text row. A merged cell
// whose lines became rows of their own no longer spans down (`released`).
std::vector<std::vector<DraftCell>> row_cells(const GridCells& cells, int r, const RowBands& bands,
                                              const std::vector<int>& band_of, std::vector<char>& released) {
  const int cols = cells.cols;
  std::vector<std::vector<DraftCell>> sub(bands.count, std::vector<DraftCell>(cols));
  for (int c = 0; c < cols; ++c) {
    const int id = r * cols + c;
    if (!cells.is_anchor(id)) {
      // Covered, unless its merged cell was released into text lines above.
      const bool freed = released[cells.owner[id]] && cells.owner[id] / cols != r;
      for (auto& s : sub) s[c].covered = !freed;
      continue;
    }
    const auto [r0, c0, r1, c1] = cells.extent(id);
    std::vector<int> words = cells.merged_words(id);
    if (bands.split) {
      for (int w : words) sub[band_of[w]][c].words.push_back(w);
      for (auto& s : sub) s[c].col_span = c1 - c0 + 1;
      if (r1 > r) released[id] = 1;
    } else {
      sub[0][c].words = std::move(words);
      sub[0][c].row_span = r1 - r0 + 1;
      sub[0][c].col_span = c1 - c0 + 1;
      for (int b = 1; b < bands.count; ++b) sub[b][c].covered = true;
    }
  }
  return sub;
}

// The text lines of a split row are joined like an unruled table's: a label
// wrapped onto a second line stays with its amounts.
std::vector<std::vector<DraftCell>> join_text_rows(const Page& page, std::vector<std::vector<DraftCell>> sub,
                                                   const RowSettings& settings) {
  std::vector<LineCells> band_rows;
  for (auto& s : sub) {
    LineCells lc;
    std::vector<double> bases, sizes;
    for (const DraftCell& cell : s)
      for (int w : cell.words) {
        bases.push_back(page.words[w].baseline);
        sizes.push_back(usable_font_size(page.words[w]));
      }
    lc.baseline = median_of(std::move(bases), lc.baseline);
    lc.font_size = median_of(std::move(sizes), lc.font_size);
    lc.cells = std::move(s);
    band_rows.push_back(std::move(lc));
  }
  return join_rows(page, band_rows, 0, settings).rows;
}

// The draft's rows, grid row by grid row.
DraftTable draft_rows(const Page& page, const GridCells& cells, const LayoutSettings& settings) {
  DraftTable draft;
  draft.ruled = true;
  std::vector<int> band_of(page.words.size(), 0);
  std::vector<char> released(cells.rows * cells.cols, 0);
  for (int r = 0; r < cells.rows; ++r) {
    const RowBands bands = text_rows_of(page, cells, r, band_of, settings.ruled_rows);
    std::vector<std::vector<DraftCell>> sub = row_cells(cells, r, bands, band_of, released);
    if (!bands.split) {
      draft.rows.push_back(std::move(sub[0]));
      continue;
    }
    for (auto& row : join_text_rows(page, std::move(sub), settings.rows)) draft.rows.push_back(std::move(row));
  }
  return draft;
}

// Rows with at least one cell that holds text.
int filled_rows(const DraftTable& draft) {
  int n = 0;
  for (const auto& row : draft.rows)
    n += std::any_of(row.begin(), row.end(), [](const DraftCell& c) { return !c.covered && !c.words.empty(); });
  return n;
}

}  // namespace

std::optional<LatticeResult> lattice_table(const Page& page, const Grid& grid, const std::vector<char>& taken,
                                           const LayoutSettings& settings) {
  if (grid.rows() < 1 || grid.columns() < 2) return std::nullopt;
  std::vector<int> placed;
  GridCells cells = place_words(page, grid, taken, placed);
  if (placed.empty()) return std::nullopt;
  split_undrawn_columns(page, grid.xs, cells, settings.chunks);
  split_undrawn_rows(page, cells, settings.ruled_rows.level);

  LatticeResult out;
  out.draft = draft_rows(page, cells, settings);
  out.draft.header.assign(out.draft.rows.size(), false);
  settle_spans(out.draft);
  drop_empty_rows_and_columns(out.draft);
  split_unruled_columns(page, out.draft, settings);
  const int ncols = out.draft.rows.empty() ? 0 : static_cast<int>(out.draft.rows[0].size());
  if (filled_rows(out.draft) < 2 || ncols < 2) return std::nullopt;
  out.words = std::move(placed);
  return out;
}

}  // namespace pallix::engine
