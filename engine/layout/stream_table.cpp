#include "layout/stream_table.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "layout/column_edges.h"
#include "layout/numeric_text.h"
#include "layout/table_regions.h"
#include "layout/wrapped_rows.h"

namespace pallix::engine {
namespace {

double median_font(const std::vector<Line>& lines, int first, int last) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(lines[i].font_size);
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// A line that carries data: an amount after its first chunk (years are headings).
bool carries_amounts(const Page& page, const Line& l) {
  for (std::size_t k = 1; k < l.chunks.size(); ++k) {
    const Chunk& c = l.chunks[k];
    if (!c.numeric) continue;
    bool year_only = true;
    for (int w : c.words) year_only = year_only && looks_like_year(page.words[w].text);
    if (!year_only) return true;
  }
  return false;
}

// The cell that holds text for column c: the span's anchor when c is covered.
DraftCell& anchor_of(LineCells& row, int c) {
  while (c > 0 && row.cells[c].covered) --c;
  return row.cells[c];
}

void trim_slivers(const std::vector<Span>& gutters, const Box& box, int& c0, int& c1) {
  auto share = [&](int c) {
    const double lo = c == 0 ? -1e300 : (gutters[c - 1].x0 + gutters[c - 1].x1) / 2;
    const double hi = c == static_cast<int>(gutters.size()) ? 1e300 : (gutters[c].x0 + gutters[c].x1) / 2;
    const double w = box.width();
    return w > 0 ? (std::min(hi, box.x1) - std::max(lo, box.x0)) / w : 1.0;
  };
  while (c0 < c1 && share(c0) < 0.25) ++c0;
  while (c1 > c0 && share(c1) < 0.25) --c1;
}

// Places a line's chunks into the columns between gutters.
LineCells place_line(const Page& page, const Line& l, const std::vector<Span>& gutters) {
  const int ncols = static_cast<int>(gutters.size()) + 1;
  LineCells row;
  row.baseline = l.baseline;
  row.font_size = l.font_size;
  row.cells.assign(ncols, {});
  const double eps = 0.05 * l.font_size;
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
    // would overlap text already placed there. A column the text only
    // touches with a sliver (a heading wider than its narrow column) is not
    // part of the span.
    trim_slivers(gutters, ch.box, c0, c1);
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

bool prose_table(const Page& page, const DraftTable& d) {
  int cells = 0, long_cells = 0;
  for (const auto& row : d.rows)
    for (const auto& cell : row) {
      if (cell.covered || cell.words.empty()) continue;
      ++cells;
      long_cells += cell.words.size() >= 7;
    }
  (void)page;
  return cells == 0 || 3 * long_cells > cells;
}

// Footnotes set as a hanging list: markers ("*", "a", "1", "†") in the first
// column, sentences beside them. Not a table.
bool footnote_list(const Page& page, const DraftTable& d) {
  int markers = 0, sentences = 0, rows = 0;
  for (const auto& row : d.rows) {
    int words_after = 0;
    for (std::size_t c = 1; c < row.size(); ++c) words_after += row[c].covered ? 0 : static_cast<int>(row[c].words.size());
    const auto& first = row[0].words;
    if (first.empty() && words_after == 0) continue;
    ++rows;
    if (first.size() == 1 && page.words[first[0]].text.size() <= 3) ++markers;
    if (words_after >= 4) ++sentences;
  }
  return rows > 0 && 10 * markers >= 8 * rows && 2 * sentences >= rows;
}

// A table without amounts needs more than text that happens to line up
// (address blocks, letterheads, label-value pairs side by side): three
// columns over more than two rows, or a head set off in bold.
bool text_table_stands(const Page& page, const DraftTable& d, const std::vector<Line>& lines, int first) {
  int full_rows = 0;
  for (const auto& row : d.rows) {
    int filled = 0;
    for (const auto& cell : row) filled += !cell.covered && !cell.words.empty();
    full_rows += filled >= 2;
  }
  const int ncols = d.rows.empty() ? 0 : static_cast<int>(d.rows[0].size());
  if (ncols >= 3 && full_rows >= 3) return true;
  (void)page;
  return full_rows >= 3 && first + 1 < static_cast<int>(lines.size()) && lines[first].bold && !lines[first + 1].bold;
}

}  // namespace

std::vector<StreamResult> stream_tables(const Page& page, const std::vector<Line>& lines) {
  std::vector<StreamResult> out;
  std::vector<char> used(lines.size(), 0);
  for (Region reg : find_regions(lines)) {
    const double fs = median_font(lines, reg.first, reg.last);
    // The first line with amounts ends the headings.
    int data = -1;
    for (int i = reg.first; i <= reg.last && data < 0; ++i)
      if (carries_amounts(page, lines[i])) data = i;
    const int body_from = data >= 0 ? data : reg.first;

    std::vector<std::vector<Span>> body;
    for (int i = body_from; i <= reg.last; ++i) {
      if (lines[i].chunks.size() < 2) continue;
      std::vector<Span> row;
      for (const Chunk& c : lines[i].chunks) row.push_back({c.box.x0, c.box.x1});
      body.push_back(std::move(row));
    }
    std::vector<Span> gutters = find_gutters(body, fs);
    if (gutters.empty()) continue;

    // Headings above the run: lines over the amount columns (a heading
    // spanning several of them, or standing alone on its line).
    double tx0 = 1e300, tx1 = -1e300;
    for (int i = reg.first; i <= reg.last; ++i) {
      tx0 = std::min(tx0, lines[i].box.x0);
      tx1 = std::max(tx1, lines[i].box.x1);
    }
    int first = reg.first;
    for (int up = 0; up < 3 && first > 0; ++up) {
      const Line& l = lines[first - 1];
      if (used[first - 1]) break;
      if (lines[first].baseline - l.baseline > max_row_step(l, lines[first])) break;
      if (l.box.x0 < gutters.front().x0 || l.box.x1 > tx1 + 2 * fs) break;
      // A heading over columns is a few words; a longer line is a caption running on.
      if (l.chunks.size() == 1 && l.words.size() > 5) break;
      --first;
    }

    std::vector<LineCells> rows;
    for (int i = first; i <= reg.last; ++i) rows.push_back(place_line(page, lines[i], gutters));
    const int header_lines = data >= 0 ? data - first : 0;
    DraftTable draft = join_rows(page, rows, header_lines);
    drop_empty_rows_and_columns(draft);

    // Is it a table? Two columns, two rows of several cells, not prose.
    int full_rows = 0;
    for (const auto& row : draft.rows) {
      int filled = 0;
      for (const auto& cell : row) filled += !cell.covered && !cell.words.empty();
      full_rows += filled >= 2;
    }
    const int ncols = draft.rows.empty() ? 0 : static_cast<int>(draft.rows[0].size());
    // Two lines of two columns each are too little to tell a table from
    // labels that happen to line up (a chart's legend, a signature block).
    if (ncols < 2 || full_rows < 2 || (full_rows == 2 && ncols == 2)) continue;
    if (prose_table(page, draft) || footnote_list(page, draft)) continue;
    if (data < 0 && !text_table_stands(page, draft, lines, first)) continue;

    StreamResult r;
    r.draft = std::move(draft);
    for (int i = first; i <= reg.last; ++i) {
      r.lines.push_back(i);
      used[i] = 1;
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace pallix::engine
