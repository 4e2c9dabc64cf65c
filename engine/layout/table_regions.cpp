#include "layout/table_regions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/median.h"

namespace pallix::engine {

int shared_gaps(const Line& a, const Line& b, const RegionSettings& s) {
  const double tol = s.gap_overlap * std::min(a.font_size, b.font_size);
  int n = 0;
  for (std::size_t j = 0; j + 1 < b.chunks.size(); ++j) {
    const double b0 = b.chunks[j].box.x1, b1 = b.chunks[j + 1].box.x0;
    for (std::size_t i = 0; i + 1 < a.chunks.size(); ++i) {
      const double a0 = a.chunks[i].box.x1, a1 = a.chunks[i + 1].box.x0;
      if (std::min(a1, b1) - std::max(a0, b0) > tol) {
        ++n;
        break;
      }
    }
  }
  return n;
}

int aligned_chunks(const Line& a, const Line& b, const RegionSettings& s) {
  const double tol = s.edge_alignment * std::min(a.font_size, b.font_size);
  int n = 0;
  for (const Chunk& cb : b.chunks)
    for (const Chunk& ca : a.chunks)
      if (std::abs(ca.box.x0 - cb.box.x0) <= tol || std::abs(ca.box.x1 - cb.box.x1) <= tol ||
          std::abs(ca.box.cx() - cb.box.cx()) <= tol) {
        ++n;
        break;
      }
  return n;
}

namespace {

// How many of line `a`'s gaps one chunk of `b` runs right across, at most.
int gaps_covered(const Line& a, const Line& b, std::size_t min_words) {
  int most = 0;
  for (const Chunk& c : b.chunks) {
    if (c.words.size() < min_words) continue;
    int n = 0;
    for (std::size_t i = 0; i + 1 < a.chunks.size(); ++i)
      n += c.box.x0 < a.chunks[i].box.x1 && c.box.x1 > a.chunks[i + 1].box.x0;
    most = std::max(most, n);
  }
  return most;
}

// Two lines of one table: some column gap in common, and no phrase of the
// lower line running across two of the upper line's columns (text set in
// columns of prose below a table shares a gap with it by chance). A long
// phrase above running across the lower line's columns is prose too; a short
// one is a heading spanning its columns.
bool same_columns(const Line& above, const Line& below, const RegionSettings& s) {
  // One gap in common is weak evidence on its own (a label-value block above
  // a table's head shares a wide gap with anything): then some cell edge must
  // line up as well.
  const int shared = shared_gaps(above, below, s);
  if (shared == 0 || (shared == 1 && aligned_chunks(above, below, s) == 0)) return false;
  return gaps_covered(above, below, 1) < 2 && gaps_covered(below, above, 5) < 2;
}

int word_count(const Line& l) { return static_cast<int>(l.words.size()); }

// A line of running text: many words stretching over most of the table's width.
bool reads_as_prose(const Line& l, double x0, double x1, const RegionSettings& s) {
  return word_count(l) >= s.prose_words && l.box.width() > s.prose_width * (x1 - x0);
}

}  // namespace

double max_row_step(const Line& a, const Line& b, const RegionSettings& s) {
  return s.row_step * std::max(a.font_size, b.font_size);
}

std::vector<Region> find_regions(const std::vector<Line>& lines, const RegionSettings& s) {
  const int n = static_cast<int>(lines.size());
  std::vector<Region> out;
  int i = 0;
  while (i < n) {
    if (lines[i].chunks.size() < 2) {
      ++i;
      continue;
    }
    int last_multi = i, richest = i;
    double x0 = lines[i].box.x0, x1 = lines[i].box.x1;
    int singles = 0;
    double row_font = lines[i].font_size;  // the largest type of the table's rows so far
    std::vector<double> steps;             // between the table's rows so far
    for (int j = i + 1; j < n; ++j) {
      const Line& l = lines[j];
      const double step = l.baseline - lines[j - 1].baseline;
      // One blank line, at the font's usual leading or at the table's own
      // (wider) row pitch once a few rows show it.
      double allowed = max_row_step(lines[j - 1], l, s);
      if (steps.size() >= 2) allowed = std::max(allowed, s.row_pitch_steps * median_of(steps, 0));
      if (step <= allowed) steps.push_back(step);
      if (step > allowed) {
        // A wider space (under the heading, before a section) is still inside
        // the table when the rows after it keep many of its columns.
        if (step > s.max_space * allowed) break;
        int next = j;
        if (l.chunks.size() < 2 && j + 1 < n && lines[j + 1].baseline - l.baseline <= max_row_step(l, lines[j + 1], s))
          next = j + 1;
        if (lines[next].chunks.size() < 2) break;
        const Line& b = lines[next];
        const int shared = std::max(shared_gaps(lines[last_multi], b, s), shared_gaps(lines[richest], b, s));
        const int aligned = std::max(aligned_chunks(lines[last_multi], b, s), aligned_chunks(lines[richest], b, s));
        if (shared < s.gaps_after_space || 2 * aligned < static_cast<int>(b.chunks.size())) break;
        steps.push_back(step);
      }
      if (l.chunks.size() >= 2) {
        if (!same_columns(lines[last_multi], l, s)) break;
        if (l.chunks.size() > lines[richest].chunks.size()) richest = j;
        row_font = std::max(row_font, l.font_size);
        last_multi = j;
        singles = 0;
        x0 = std::min(x0, l.box.x0);
        x1 = std::max(x1, l.box.x1);
        continue;
      }
      // Headings and wrapped labels inside a table; a paragraph ends it.
      if (reads_as_prose(l, x0, x1, s) || ++singles > s.max_single_lines) break;
      if (step > max_row_step(lines[j - 1], l, s) && l.font_size > s.section_title_size * row_font) break;
    }
    out.push_back({i, last_multi, {}});
    i = last_multi + 1;
  }
  return out;
}

}  // namespace pallix::engine
