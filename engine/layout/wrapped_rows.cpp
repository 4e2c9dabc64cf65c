#include "layout/wrapped_rows.h"

#include <algorithm>
#include <string>
#include <utility>

#include "layout/numeric_text.h"

namespace pallix::engine {
namespace {

using Interval = std::pair<int, int>;

std::vector<Interval> intervals(const std::vector<DraftCell>& cells) {
  std::vector<Interval> out;
  for (int c = 0; c < static_cast<int>(cells.size()); ++c)
    if (!cells[c].covered && !cells[c].words.empty()) out.emplace_back(c, c + cells[c].col_span - 1);
  return out;
}

bool has_span(const std::vector<Interval>& v) {
  return std::any_of(v.begin(), v.end(), [](const Interval& i) { return i.second > i.first; });
}

// Can heading line `b` continue the heading row `a` (same cells, one line further down)?
bool heading_continues(const std::vector<Interval>& a, const std::vector<Interval>& b) {
  for (const Interval& ib : b) {
    bool ok = std::find(a.begin(), a.end(), ib) != a.end();
    if (!ok && ib.first == ib.second) {
      ok = true;
      for (const Interval& ia : a)
        if (ia.second > ia.first && ia.first <= ib.first && ib.first <= ia.second) ok = false;
    }
    if (!ok) return false;
  }
  for (const Interval& ia : a)
    if (ia.second > ia.first) {
      // A spanning heading only continues into a line that spans the same way.
      if (std::find(b.begin(), b.end(), ia) == b.end()) {
        for (const Interval& ib : b)
          if (ib.first <= ia.second && ib.second >= ia.first) return false;
      }
    }
  return !(has_span(a) && !has_span(b)) || b.empty();
}

void append(std::vector<DraftCell>& into, const std::vector<DraftCell>& from) {
  for (std::size_t c = 0; c < into.size(); ++c) {
    if (from[c].covered || from[c].words.empty()) continue;
    if (into[c].covered) continue;  // cannot happen for compatible rows; keep the text out rather than corrupt spans
    into[c].words.insert(into[c].words.end(), from[c].words.begin(), from[c].words.end());
    into[c].col_span = std::max(into[c].col_span, from[c].col_span);
    for (int k = 1; k < from[c].col_span; ++k) into[c + k].covered = true;
  }
}

std::string first_word(const Page& page, const DraftCell& cell) {
  if (cell.words.empty()) return {};
  int best = cell.words.front();
  for (int w : cell.words)
    if (page.words[w].box.x0 < page.words[best].box.x0) best = w;
  return page.words[best].text;
}

std::string last_word(const Page& page, const DraftCell& cell) {
  if (cell.words.empty()) return {};
  int best = cell.words.front();
  for (int w : cell.words)
    if (page.words[w].box.y1 > page.words[best].box.y1 + 1 ||
        (page.words[w].box.y1 >= page.words[best].box.y1 - 1 && page.words[w].box.x1 > page.words[best].box.x1))
      best = w;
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
  static const char* const joiners[] = {"and", "or", "of", "the", "for", "to", "in", "on", "by", "with",
                                        "from", "at", "a", "an", "as", "per", "under", "over", "less"};
  for (const char* j : joiners)
    if (w == j) return true;
  return false;
}

bool label_only(const LineCells& r) {
  const auto iv = intervals(r.cells);
  return iv.size() == 1 && iv[0].first == 0;
}

// A label and, in most of the other filled cells, figures that are not years.
bool labelled_figures(const Page& page, const LineCells& r) {
  if (r.cells.empty() || r.cells[0].words.empty()) return false;
  int filled = 0, figures = 0;
  for (std::size_t c = 1; c < r.cells.size(); ++c) {
    if (r.cells[c].covered || r.cells[c].words.empty()) continue;
    ++filled;
    for (int w : r.cells[c].words) {
      const std::string& t = page.words[w].text;
      if (looks_like_year(t)) continue;
      if (std::any_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        ++figures;
        break;
      }
    }
  }
  return filled > 0 && 2 * figures >= filled;
}

bool any_numeric(const Page& page, const std::vector<DraftCell>& cells, int from) {
  for (int c = from; c < static_cast<int>(cells.size()); ++c)
    for (int w : cells[c].words)
      if (looks_numeric(page.words[w].text)) return true;
  return false;
}

}  // namespace

DraftTable join_rows(const Page& page, const std::vector<LineCells>& rows, int header_lines) {
  DraftTable d;
  const int n = static_cast<int>(rows.size());
  // Lines with only a label just before the first amounts open the body
  // (a section heading), they are not column headings.
  while (header_lines > 1 && label_only(rows[header_lines - 1])) --header_lines;
  // A labelled line of figures just above the first amounts is the first
  // row of the body ("Lowest  $9,594 or less  ..."), not a heading.
  while (header_lines > 1 && labelled_figures(page, rows[header_lines - 1])) --header_lines;
  if (header_lines == 1 && label_only(rows[0]) && n > 1) header_lines = 0;

  std::vector<Interval> prev_iv;
  for (int i = 0; i < header_lines; ++i) {
    const auto iv = intervals(rows[i].cells);
    if (i > 0 && heading_continues(prev_iv, iv)) {
      append(d.rows.back(), rows[i].cells);
      prev_iv = intervals(d.rows.back());
      continue;
    }
    d.rows.push_back(rows[i].cells);
    d.header.push_back(true);
    prev_iv = iv;
  }

  std::vector<int> row_line;  // index into `rows` of the last line of each body row
  for (int i = header_lines; i < n; ++i) {
    const LineCells& r = rows[i];
    const bool has_prev_body = static_cast<int>(d.rows.size()) > header_lines;
    const double step = has_prev_body ? r.baseline - rows[row_line.back()].baseline : 1e300;
    const bool tight = step <= 1.5 * r.font_size;
    const auto iv = intervals(r.cells);

    if (has_prev_body && tight && !iv.empty()) {
      auto& prev = d.rows.back();
      // A label continued on this line, nothing else on it.
      if (label_only(r) && !prev[0].words.empty() && any_numeric(page, prev, 1) &&
          (starts_lower(first_word(page, r.cells[0])) || ends_open(last_word(page, prev[0])))) {
        append(prev, r.cells);
        row_line.back() = i;
        continue;
      }
      // Cells continued from a line that stops mid-phrase ("2.12.2009 to").
      if (r.cells[0].words.empty()) {
        bool continues = true;
        for (const Interval& in : iv)
          continues = continues && !prev[in.first].covered && ends_open(last_word(page, prev[in.first]));
        if (continues) {
          append(prev, r.cells);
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
          append(prev, r.cells);
          row_line.back() = i;
          continue;
        }
      }
    }
    // A label wrapped onto this line from the line above, which had no amounts.
    if (has_prev_body && tight && !r.cells[0].words.empty() && any_numeric(page, r.cells, 1)) {
      auto& prev = d.rows.back();
      const LineCells* above = &rows[i - 1];
      if (label_only(*above) && i - 1 == row_line.back() &&
          (starts_lower(first_word(page, r.cells[0])) || ends_open(last_word(page, prev[0])))) {
        append(prev, r.cells);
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

}  // namespace pallix::engine
