#include "layout/header_rows.h"

#include <algorithm>
#include <string>

#include "layout/numeric_text.h"
#include "layout/writing_direction.h"

namespace pallix::engine {
namespace {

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

bool row_has_amount(const Page& page, const std::vector<DraftCell>& row, std::size_t label) {
  for (std::size_t c = 0; c < row.size(); ++c)
    if (c != label && holds_amount(page, row[c])) return true;
  return false;
}

}  // namespace

int heading_lines(const Page& page, const std::vector<LineCells>& rows, int count) {
  const int n = static_cast<int>(rows.size());
  count = std::min(count, n);
  while (count > 1 && label_only(rows[count - 1])) --count;
  while (count > 1 && labelled_figures(page, rows[count - 1])) --count;
  if (count == 1 && label_only(rows[0]) && n > 1) count = 0;
  return std::max(count, 0);
}

void add_heading_rows(const std::vector<LineCells>& rows, int count, DraftTable& d) {
  std::vector<Interval> prev;
  for (int i = 0; i < count; ++i) {
    const auto iv = filled_intervals(rows[i].cells);
    if (i > 0 && heading_continues(prev, iv)) {
      append_cells(d.rows.back(), rows[i].cells);
      prev = filled_intervals(d.rows.back());
      continue;
    }
    d.rows.push_back(rows[i].cells);
    d.header.push_back(true);
    prev = iv;
  }
}

// A ruled table's heading rows: those above its first row of amounts, or a
// bold first row over rows that are mostly not bold (bold section rows aside).
void mark_ruled_headings(const Page& page, DraftTable& d) {
  d.header.assign(d.rows.size(), false);
  std::vector<int> words;
  for (const auto& row : d.rows)
    for (const auto& cell : row) words.insert(words.end(), cell.words.begin(), cell.words.end());
  const std::size_t label = mostly_right_to_left(page, words) && !d.rows.empty() ? d.rows[0].size() - 1 : 0;
  // Only the label filled: a section heading opening the body.
  auto label_only = [&](const std::vector<DraftCell>& row) {
    for (std::size_t c = 0; c < row.size(); ++c)
      if (!row[c].covered && !row[c].words.empty() && c != label) return false;
    return !row[label].words.empty();
  };
  for (std::size_t r = 0; r < d.rows.size() && r < 4; ++r) {
    if (row_has_amount(page, d.rows[r], label)) {
      std::size_t heads = r;
      while (heads > 1 && label_only(d.rows[heads - 1])) --heads;
      for (std::size_t k = 0; k < heads; ++k) d.header[k] = true;
      return;
    }
  }
  auto all_bold = [&](const std::vector<DraftCell>& row) {
    bool any = false;
    for (const auto& c : row)
      for (int w : c.words) {
        if (!page.words[w].bold) return false;
        any = true;
      }
    return any;
  };
  int plain = 0;
  for (std::size_t r = 1; r < d.rows.size(); ++r) plain += !all_bold(d.rows[r]);
  if (d.rows.size() > 1 && all_bold(d.rows[0]) && 2 * plain >= static_cast<int>(d.rows.size()) - 1) d.header[0] = true;
}

}  // namespace pallix::engine
