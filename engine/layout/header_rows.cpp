#include "layout/header_rows.h"

#include <algorithm>
#include <string>

#include "layout/money_row.h"
#include "layout/numeric_text.h"
#include "layout/writing_direction.h"
#include "text/year.h"

namespace pallix::engine {
namespace {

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

void widen_group_headings(const Page& page, std::vector<LineCells>& rows, int count, const std::vector<Span>& gutters,
                          const Span& table, const HeadingSettings& s) {
  const int cols = static_cast<int>(gutters.size()) + 1;
  for (int i = 0; i + 1 < count; ++i) {
    std::vector<DraftCell>& cells = rows[i].cells;
    for (int c = 0; c < cols; ++c) {
      if (cells[c].covered || cells[c].words.empty() || cells[c].col_span != 1) continue;
      Box box;
      for (int w : cells[c].words) box = box.united(page.words[w].box);
      // The free columns around it on its own line.
      int lo = c, hi = c;
      while (lo > 0 && !cells[lo - 1].covered && cells[lo - 1].words.empty()) --lo;
      while (hi + 1 < cols && !cells[hi + 1].covered && cells[hi + 1].words.empty()) ++hi;
      // The group it is centred over best, itself included.
      int best0 = c, best1 = c;
      double best = 1e300;
      for (int a = lo; a <= c; ++a)
        for (int b = c; b <= hi; ++b) {
          const Span over = content_of(gutters, table, a, b);
          const double off = std::abs(box.cx() - (over.x0 + over.x1) / 2);
          if (off < best) {
            best = off;
            best0 = a;
            best1 = b;
          }
        }
      if (best1 == best0 || best > s.group_centre * rows[i].font_size) continue;
      // The lines below must divide the group: headings in two of its columns.
      int divided = 0;
      for (int k = best0; k <= best1; ++k) {
        bool any = false;
        for (int j = i + 1; j < count; ++j) any = any || (!rows[j].cells[k].words.empty() && !rows[j].cells[k].covered);
        divided += any;
      }
      if (divided < 2) continue;
      DraftCell anchor = std::move(cells[c]);
      cells[c] = DraftCell{};
      anchor.col_span = best1 - best0 + 1;
      cells[best0] = std::move(anchor);
      for (int k = best0 + 1; k <= best1; ++k) cells[k].covered = true;
    }
  }
}

int heading_lines(const Page& page, const std::vector<LineCells>& rows, int count) {
  const int n = static_cast<int>(rows.size());
  count = std::min(count, n);
  while (count > 1 && label_only(rows[count - 1])) --count;
  while (count > 1 && labelled_figures(page, rows[count - 1])) --count;
  if (count == 1 && label_only(rows[0]) && n > 1) count = 0;
  if (count == 1 && n > 1 && reads_as_money_row(page, rows[0]) && reads_as_money_row(page, rows[1])) count = 0;
  return std::max(count, 0);
}

namespace {

// A heading spanning columns c0..c1, its lines joined while consecutive lines
// repeat the same span ("Year ended" over "December 31").
struct Spanning {
  int c0, c1;
  std::vector<int> words;
  int last_line;
  int level = 0;  // heading row it goes into
};

// The heading lines' text: spanning headings, and per column the words of
// its one-column headings (its stack), top to bottom.
struct HeadingText {
  std::vector<Spanning> spans;
  std::vector<std::vector<int>> stacks;
};

HeadingText heading_text(const std::vector<LineCells>& rows, int count, int cols) {
  HeadingText out;
  out.stacks.resize(cols);
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < cols; ++c) {
      const DraftCell& cell = rows[i].cells[c];
      if (cell.covered || cell.words.empty()) continue;
      if (cell.col_span == 1) {
        out.stacks[c].insert(out.stacks[c].end(), cell.words.begin(), cell.words.end());
        continue;
      }
      const int c1 = c + cell.col_span - 1;
      auto same = std::find_if(out.spans.begin(), out.spans.end(),
                               [&](const Spanning& s) { return s.c0 == c && s.c1 == c1 && s.last_line == i - 1; });
      if (same != out.spans.end()) {
        same->words.insert(same->words.end(), cell.words.begin(), cell.words.end());
        same->last_line = i;
      } else {
        out.spans.push_back({c, c1, cell.words, i});
      }
    }
  return out;
}

// A span sits one level below every span above it that covers it. Returns
// how many levels the spans take.
int level_spans(std::vector<Spanning>& spans) {
  int levels = 0;
  for (Spanning& s : spans) {
    for (const Spanning& o : spans)
      if (&o != &s && o.last_line < s.last_line && o.c0 <= s.c0 && o.c1 >= s.c1) ++s.level;
    levels = std::max(levels, s.level + 1);
  }
  return levels;
}

// Each span into its level's row; `below` gets, per column, the first row
// under the spans over it.
void place_spans(const std::vector<Spanning>& spans, std::vector<std::vector<DraftCell>>& out,
                 std::vector<int>& below) {
  for (const Spanning& s : spans) {
    std::vector<DraftCell>& row = out[s.level];
    bool free = true;
    for (int c = s.c0; c <= s.c1; ++c) free = free && !row[c].covered && row[c].words.empty();
    // Two spans claiming one place (overlapping, not nested): the later one
    // joins the cell it starts in.
    int a = s.c0;
    while (a > 0 && row[a].covered) --a;
    DraftCell& anchor = row[a];
    anchor.words.insert(anchor.words.end(), s.words.begin(), s.words.end());
    if (free) {
      anchor.col_span = s.c1 - s.c0 + 1;
      for (int c = s.c0 + 1; c <= s.c1; ++c) row[c].covered = true;
    }
    for (int c = s.c0; c <= s.c1; ++c) below[c] = std::max(below[c], s.level + 1);
  }
}

// Each column's own heading, lines joined top to bottom: under the spans
// above it, reaching down to the last heading row (text in its top cell).
void place_stacks(const std::vector<std::vector<int>>& stacks, const std::vector<int>& below,
                  std::vector<std::vector<DraftCell>>& out) {
  const int heading_rows = static_cast<int>(out.size());
  for (int c = 0; c < static_cast<int>(stacks.size()); ++c) {
    if (stacks[c].empty()) continue;
    const int top = std::min(below[c], heading_rows - 1);
    int a = c;
    while (a > 0 && out[top][a].covered) --a;
    out[top][a].words.insert(out[top][a].words.end(), stacks[c].begin(), stacks[c].end());
    if (a != c) continue;
    int span = 1;
    while (top + span < heading_rows && !out[top + span][c].covered && out[top + span][c].words.empty()) {
      out[top + span][c].covered = true;
      ++span;
    }
    out[top][c].row_span = span;
  }
}

}  // namespace

void add_heading_rows(const std::vector<LineCells>& rows, int count, DraftTable& d) {
  if (count <= 0) return;
  const int cols = static_cast<int>(rows[0].cells.size());
  HeadingText text = heading_text(rows, count, cols);
  const int levels = level_spans(text.spans);
  const bool any_stack = std::any_of(text.stacks.begin(), text.stacks.end(), [](const auto& v) { return !v.empty(); });
  std::vector<std::vector<DraftCell>> out(levels + (any_stack ? 1 : 0), std::vector<DraftCell>(cols));
  std::vector<int> below(cols, 0);
  place_spans(text.spans, out, below);
  place_stacks(text.stacks, below, out);
  for (auto& row : out) {
    d.rows.push_back(std::move(row));
    d.header.push_back(true);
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
