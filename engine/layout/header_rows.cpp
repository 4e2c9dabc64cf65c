#include "layout/header_rows.h"

#include <algorithm>
#include <string>

#include "layout/numeric_text.h"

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

}  // namespace pallix::engine
