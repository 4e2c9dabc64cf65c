#include "layout/wrapped_rows.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "layout/centred_figures.h"
#include "layout/header_rows.h"
#include "layout/numeric_text.h"
#include "layout/writing_direction.h"

namespace pallix::engine {
namespace {

// The first and the last word of a cell in reading order (right to left in
// Hebrew and Arabic).
std::string first_word(const Page& page, const DraftCell& cell) {
  if (cell.words.empty()) return {};
  const bool rtl = mostly_right_to_left(page, cell.words);
  int best = cell.words.front();
  for (int w : cell.words) {
    const Box &b = page.words[w].box, &o = page.words[best].box;
    if (b.y1 < o.y1 - 1 || (b.y1 <= o.y1 + 1 && (rtl ? b.x1 > o.x1 : b.x0 < o.x0))) best = w;
  }
  return page.words[best].text;
}

std::string last_word(const Page& page, const DraftCell& cell) {
  if (cell.words.empty()) return {};
  const bool rtl = mostly_right_to_left(page, cell.words);
  int best = cell.words.front();
  for (int w : cell.words) {
    const Box &b = page.words[w].box, &o = page.words[best].box;
    if (b.y1 > o.y1 + 1 || (b.y1 >= o.y1 - 1 && (rtl ? b.x0 < o.x0 : b.x1 > o.x1))) best = w;
  }
  return page.words[best].text;
}

bool starts_lower(const std::string& s) {
  return !s.empty() && (std::islower(static_cast<unsigned char>(s[0])) || s[0] == '(' || s[0] == '&');
}

// The text stops mid-phrase: the next line must carry on with it.
bool ends_open(const std::string& w) {
  if (w.empty()) return false;
  const char last = w.back();
  if (last == '-' || last == ',' || last == '/' || last == '&' || last == '(') return true;
  static const char* const joiners[] = {"and",  "or", "of", "the", "for", "to",  "in",    "on",   "by",  "with",
                                        "from", "at", "a",  "an",  "as",  "per", "under", "over", "less"};
  for (const char* j : joiners)
    if (w == j) return true;
  return false;
}

bool any_numeric(const Page& page, const std::vector<DraftCell>& cells, int from) {
  for (int c = from; c < static_cast<int>(cells.size()); ++c)
    for (int w : cells[c].words)
      if (looks_numeric(page.words[w].text)) return true;
  return false;
}

// The same cells seen from the other side: column c becomes n-1-c, and a
// span anchored on its left end is anchored on its (new) left end again.
void mirror(std::vector<DraftCell>& cells) {
  const int n = static_cast<int>(cells.size());
  std::vector<DraftCell> out(n);
  for (int c = 0; c < n; ++c) {
    if (cells[c].covered) continue;
    const int last = c + cells[c].col_span - 1;
    const int anchor = n - 1 - last;
    out[anchor] = cells[c];
    for (int k = anchor + 1; k <= n - 1 - c; ++k) out[k].covered = true;
  }
  cells = std::move(out);
}

DraftTable join_left_to_right(const Page& page, const std::vector<LineCells>& rows, int header_lines,
                              const RowSettings& s);

}  // namespace

DraftTable join_rows(const Page& page, const std::vector<LineCells>& rows, int header_lines, const RowSettings& s) {
  std::vector<int> words;
  for (const LineCells& r : rows)
    for (const DraftCell& c : r.cells) words.insert(words.end(), c.words.begin(), c.words.end());
  if (!mostly_right_to_left(page, words)) return join_left_to_right(page, rows, header_lines, s);
  // Labels on the right: join as if mirrored, then mirror back.
  std::vector<LineCells> mirrored = rows;
  for (LineCells& r : mirrored) mirror(r.cells);
  DraftTable d = join_left_to_right(page, mirrored, header_lines, s);
  for (auto& row : d.rows) mirror(row);
  return d;
}

namespace {

DraftTable join_left_to_right(const Page& page, const std::vector<LineCells>& rows, int header_lines,
                              const RowSettings& s) {
  DraftTable d;
  const int n = static_cast<int>(rows.size());
  header_lines = heading_lines(page, rows, header_lines);
  add_heading_rows(rows, header_lines, d);
  const int heading_rows = static_cast<int>(d.rows.size());

  std::vector<int> row_line;  // index into `rows` of the last line of each body row
  for (int i = header_lines; i < n; ++i) {
    const LineCells& r = rows[i];
    const bool has_prev_body = static_cast<int>(d.rows.size()) > heading_rows;
    const double step = has_prev_body ? r.baseline - rows[row_line.back()].baseline : 1e300;
    const bool tight = step <= s.wrap_step * r.font_size;
    const auto iv = filled_intervals(r.cells);

    if (has_prev_body && tight && !iv.empty()) {
      auto& prev = d.rows.back();
      // A label continued on this line, nothing else on it.
      if (label_only(r) && !prev[0].words.empty() && any_numeric(page, prev, 1) &&
          (starts_lower(first_word(page, r.cells[0])) || ends_open(last_word(page, prev[0])))) {
        append_cells(prev, r.cells);
        row_line.back() = i;
        continue;
      }
      // Cells continued from a line that stops mid-phrase ("2.12.2009 to").
      if (r.cells[0].words.empty()) {
        bool continues = true;
        for (const Interval& in : iv)
          continues = continues && !prev[in.first].covered && ends_open(last_word(page, prev[in.first]));
        if (continues) {
          append_cells(prev, r.cells);
          row_line.back() = i;
          continue;
        }
      }
      // Text continued in cells other than the label, under cells that hold text.
      if (r.cells[0].words.empty() && !any_numeric(page, r.cells, 0)) {
        bool continues = true;
        for (const Interval& in : iv)
          continues = continues && !prev[in.first].covered && !prev[in.first].words.empty() &&
                      !any_numeric(page, std::vector<DraftCell>{prev[in.first]}, 0);
        if (continues) {
          append_cells(prev, r.cells);
          row_line.back() = i;
          continue;
        }
      }
    }
    if (has_prev_body && i - 1 == row_line.back() && figures_centred_on_label(page, rows[i - 1], r, step)) {
      append_cells(d.rows.back(), r.cells);
      row_line.back() = i;
      continue;
    }
    // A label wrapped onto this line from the line above, which had no amounts.
    if (has_prev_body && tight && !r.cells[0].words.empty() && any_numeric(page, r.cells, 1)) {
      auto& prev = d.rows.back();
      const LineCells* above = &rows[i - 1];
      if (label_only(*above) && i - 1 == row_line.back() &&
          (starts_lower(first_word(page, r.cells[0])) || ends_open(last_word(page, prev[0])))) {
        append_cells(prev, r.cells);
        row_line.back() = i;
        continue;
      }
    }
    d.rows.push_back(r.cells);
    d.header.push_back(false);
    row_line.push_back(i);
  }
  return d;
}

}  // namespace
}  // namespace pallix::engine
