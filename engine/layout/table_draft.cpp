/*
 * Turns a grid of cells holding word indices into finished rows with text, boxes and bold marks,
 * after putting its spans in order. settle_spans and drop_empty_rows_and_columns edit the draft in
 * place; the other functions that take a draft or a cell only read it. Dropping walks each span
 * without bounds checks, so spans must already fit the grid, as settle_spans leaves them.
 * finish_table comes last and calls cell_text for each uncovered cell. Word indices point into
 * page.words, so the page passed in must be the one the draft was built from.
 */
#include "layout/table_draft.h"

#include <algorithm>
#include <cmath>

#include "layout/numeric_text.h"
#include "layout/text_lines.h"
#include "layout/writing_direction.h"
#include "text/utf8.h"
#include "text/year.h"

namespace pallix::engine {
namespace {

// Han, kana, fullwidth forms and CJK punctuation: scripts written without
// spaces, so a line break inside a cell joins without one.
bool cjk(char32_t c) {
  // Hangul syllables (U+AC00 on) lie outside these ranges, so Korean words keep the space between
  // them.
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

char32_t last_code_point(const std::string& s) {
  if (s.empty()) return 0;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "年", E5 B9 B4, from
  // index 2 to index 0.
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return utf8_char_at(s, i).code_point;
}

char32_t first_code_point(const std::string& s) { return s.empty() ? 0 : utf8_char_at(s, 0).code_point; }

// One visual line of a cell: words whose bottoms lie within less than half the
// first word's size (the lines of a wrapped cell sit about a size apart), and
// smaller raised words (footnote marks) that overlap the line by half their
// height however high they ride.
constexpr SameLine kCellTextLine{.tolerance = 0.4,
                                 .from = SameLine::From::line_start,
                                 .scale_by = SameLine::ScaleBy::reference,
                                 .overlap_share = 0.5};

// Frees the places under a span and makes its anchor a plain cell. The whole span must lie inside
// the grid, as the loops index it directly.
void dissolve(DraftTable& d, int r, int c) {
  DraftCell& a = d.rows[r][c];
  for (int i = r; i < r + a.row_span; ++i)
    for (int j = c; j < c + a.col_span; ++j)
      if (i != r || j != c) d.rows[i][j].covered = false;
  a.row_span = a.col_span = 1;
}

}  // namespace

bool holds_amount(const Page& page, const DraftCell& cell) {
  if (cell.covered || cell.words.empty()) return false;
  // Stays true while each word so far is a year or a dash; a single other number makes the cell an
  // amount.
  bool year_or_dash = true;
  for (int w : cell.words) {
    const std::string& t = page.words[w].text;
    if (!looks_numeric(t)) return false;
    year_or_dash = year_or_dash && (looks_like_year(t) || is_dash(t));
  }
  return !year_or_dash;
}

std::string cell_text(const Page& page, std::vector<int> words) {
  if (words.empty()) return {};
  // Line grouping below works on this order, top to bottom by word bottom, so the sort has to come
  // first.
  std::sort(words.begin(), words.end(), [&](int a, int b) { return page.words[a].box.y1 < page.words[b].box.y1; });
  // Text set upright along a column (turned headings) reads bottom to top;
  // its words stand taller than wide.
  int upright = 0;
  for (int w : words) {
    const Box& b = page.words[w].box;
    // One-byte texts don't count, since a lone "1" is taller than wide even in level text.
    upright += page.words[w].text.size() >= 2 && b.height() > 1.5 * b.width();
  }
  // At least half the words must stand upright: 2 of 4 is enough, 1 of 3 is not.
  if (upright > 0 && 2 * upright >= static_cast<int>(words.size())) {
    std::sort(words.begin(), words.end(), [&](int a, int b) {
      const Box &x = page.words[a].box, &y = page.words[b].box;
      const double tol = 0.5 * std::min(x.width(), y.width());
      return std::abs(x.cx() - y.cx()) > tol ? x.cx() < y.cx() : x.y1 > y.y1;
    });
    std::string out;
    for (int w : words) {
      if (!out.empty()) out += ' ';
      out += page.words[w].text;
    }
    return out;
  }
  const bool right_to_left = mostly_right_to_left(page, words);
  // line_of runs parallel to words, so words must keep its order from here on; each line is sorted
  // in a copy.
  const std::vector<int> line_of = line_numbers(heights_by_bottom(page, words), kCellTextLine);
  std::string out;
  std::size_t i = 0;
  while (i < words.size()) {
    std::size_t j = i + 1;
    while (j < words.size() && line_of[j] == line_of[i]) ++j;
    std::vector<int> line(words.begin() + i, words.begin() + j);
    std::sort(line.begin(), line.end(), [&](int a, int b) {
      return right_to_left ? page.words[a].box.x1 > page.words[b].box.x1 : page.words[a].box.x0 < page.words[b].box.x0;
    });
    for (int w : line) {
      const std::string& t = page.words[w].text;
      // out carries over from line to line, so the same test joins words and wrapped lines: "売上"
      // and "高" give "売上高", while "売上" and "2020" keep a space.
      if (!out.empty() && !(cjk(last_code_point(out)) && cjk(first_code_point(t)))) out += ' ';
      out += t;
    }
    i = j;
  }
  return out;
}

void settle_spans(DraftTable& d) {
  const int rows = static_cast<int>(d.rows.size());
  const int cols = rows ? static_cast<int>(d.rows[0].size()) : 0;
  // Marks each place an anchor has claimed, its own included, so that no covered cell ends up
  // under two spans and the last pass can find those under none.
  std::vector<char> reached(static_cast<std::size_t>(rows) * cols, 0);
  auto at = [&](int r, int c) -> char& { return reached[static_cast<std::size_t>(r) * cols + c]; };
  // Row-major: each anchor keeps as much of its intended span as is made of
  // covered cells nobody else has claimed.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      DraftCell& a = d.rows[r][c];
      if (a.covered || at(r, c)) continue;
      // Width is settled on the anchor's own row, then height grows only by rows free over that
      // full width. If a 2 by 3 span finds just two of the three places below it covered, it ends
      // as 1 by 3.
      int cs = 1;
      while (cs < a.col_span && c + cs < cols && d.rows[r][c + cs].covered && !at(r, c + cs)) ++cs;
      int rs = 1;
      while (rs < a.row_span && r + rs < rows) {
        bool free = true;
        for (int j = c; j < c + cs; ++j) free = free && d.rows[r + rs][j].covered && !at(r + rs, j);
        if (!free) break;
        ++rs;
      }
      a.col_span = cs;
      a.row_span = rs;
      for (int i = r; i < r + rs; ++i)
        for (int j = c; j < c + cs; ++j) at(i, j) = 1;
    }
  // Covered cells no span reaches become empty cells of their own.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (d.rows[r][c].covered && !at(r, c)) d.rows[r][c] = DraftCell{};
}

void drop_empty_rows_and_columns(DraftTable& d) {
  for (int r = 0; r < static_cast<int>(d.rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(d.rows[r].size()); ++c) {
      DraftCell& cell = d.rows[r][c];
      // Must precede the removals: afterwards an anchor with a real span holds words, so an empty
      // row or column never contains one, and erasing it removes only covered places or plain
      // empty cells.
      if (!cell.covered && cell.words.empty() && (cell.row_span > 1 || cell.col_span > 1)) dissolve(d, r, c);
    }
  // The anchor whose span covers (r, c): the nearest uncovered cell up and to the left that reaches it.
  auto anchor_of = [&](int r, int c) -> DraftCell* {
    for (int i = r; i >= 0; --i)
      for (int j = c; j >= 0; --j) {
        DraftCell& a = d.rows[i][j];
        if (!a.covered && i + a.row_span > r && j + a.col_span > c) return &a;
      }
    return nullptr;
  };
  const int ncols = d.rows.empty() ? 0 : static_cast<int>(d.rows[0].size());
  // Goes from right to left so that an erase does not shift the columns still to be visited.
  for (int c = ncols - 1; c >= 0; --c) {
    bool empty = true;
    for (auto& row : d.rows)
      if (!row[c].covered && !row[c].words.empty()) empty = false;
    if (!empty) continue;
    // Lists each anchor once: a span two rows high meets this column twice but must lose only one
    // column.
    std::vector<DraftCell*> shrunk;
    for (int r = 0; r < static_cast<int>(d.rows.size()); ++r)
      if (d.rows[r][c].covered)
        if (DraftCell* a = anchor_of(r, c); a && std::find(shrunk.begin(), shrunk.end(), a) == shrunk.end()) {
          shrunk.push_back(a);
        }
    // Shrink before erasing, because the erase moves cells and leaves these pointers stale.
    for (DraftCell* a : shrunk) a->col_span = std::max(1, a->col_span - 1);
    for (auto& row : d.rows) row.erase(row.begin() + c);
  }
  for (int r = static_cast<int>(d.rows.size()) - 1; r >= 0; --r) {
    // Covered places do not keep a row: one lying wholly under spans from above goes, and a
    // row_span of 3 becomes 2.
    bool empty = true;
    for (auto& cell : d.rows[r])
      if (!cell.covered && !cell.words.empty()) empty = false;
    if (!empty) continue;
    std::vector<DraftCell*> shrunk;
    for (int c = 0; c < static_cast<int>(d.rows[r].size()); ++c)
      if (d.rows[r][c].covered)
        if (DraftCell* a = anchor_of(r, c); a && std::find(shrunk.begin(), shrunk.end(), a) == shrunk.end()) {
          shrunk.push_back(a);
        }
    for (DraftCell* a : shrunk) a->row_span = std::max(1, a->row_span - 1);
    d.rows.erase(d.rows.begin() + r);
    // header may be shorter than rows; dropping the matching flag keeps the later flags beside
    // their rows.
    if (r < static_cast<int>(d.header.size())) d.header.erase(d.header.begin() + r);
  }
}

double filled_share(const DraftTable& d) {
  int places = 0, filled = 0;
  for (const auto& row : d.rows)
    for (const auto& cell : row) {
      // In a 2 by 2 grid with a filled head across both columns and one empty cell below, 2 of 3
      // places are filled, not 2 of 4.
      if (cell.covered) continue;
      ++places;
      filled += !cell.words.empty();
    }
  return places ? static_cast<double>(filled) / places : 0;
}

Table finish_table(const Page& page, const DraftTable& d) {
  Table t;
  t.page = page.number;
  t.ruled = d.ruled;
  t.columns = d.rows.empty() ? 0 : static_cast<int>(d.rows[0].size());
  for (std::size_t r = 0; r < d.rows.size(); ++r) {
    Row row;
    row.header = r < d.header.size() && d.header[r];
    bool any = false, all_bold = true;
    for (const DraftCell& dc : d.rows[r]) {
      Cell cell;
      cell.covered = dc.covered;
      // A covered cell still goes into the row as a placeholder without text, so positions in
      // row.cells remain column numbers.
      if (!dc.covered) {
        cell.row_span = dc.row_span;
        cell.col_span = dc.col_span;
        cell.text = cell_text(page, dc.words);
        // Starts false for a cell without words, which would otherwise pass as bold.
        cell.bold = !dc.words.empty();
        for (int w : dc.words) {
          cell.bold = cell.bold && page.words[w].bold;
          cell.box = cell.box.united(page.words[w].box);
          all_bold = all_bold && page.words[w].bold;
          any = true;
        }
      }
      row.box = row.box.united(cell.box);
      row.cells.push_back(std::move(cell));
    }
    // Empty cells have no say here, but a row with no words at all is not bold.
    row.bold = any && all_bold;
    t.box = t.box.united(row.box);
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace pallix::engine
