#include "layout/stream_table.h"

#include <algorithm>

#include "layout/column_edges.h"
#include "layout/header_rows.h"
#include "layout/line_cells.h"
#include "layout/numeric_text.h"
#include "layout/table_evidence.h"
#include "layout/table_regions.h"
#include "layout/wrapped_rows.h"
#include "layout/writing_direction.h"

namespace pallix::engine {
namespace {

double median_font(const std::vector<Line>& lines, int first, int last) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(lines[i].font_size);
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// A line that carries data: an amount beside its label (years are headings).
bool carries_amounts(const Page& page, const Line& l) {
  if (l.chunks.size() < 2) return false;
  // The label stands first in reading order: leftmost, or rightmost in
  // Hebrew and Arabic.
  const std::size_t label = mostly_right_to_left(page, l.words) ? l.chunks.size() - 1 : 0;
  for (std::size_t k = 0; k < l.chunks.size(); ++k) {
    if (k == label) continue;
    const Chunk& c = l.chunks[k];
    if (!c.numeric) continue;
    bool year_only = true;
    for (int w : c.words) year_only = year_only && looks_like_year(page.words[w].text);
    if (!year_only) return true;
  }
  return false;
}

}  // namespace

std::vector<StreamResult> stream_tables(const Page& page, const std::vector<Line>& lines,
                                        const LayoutSettings& settings) {
  const HeadingSettings& headings = settings.headings;
  std::vector<StreamResult> out;
  std::vector<char> used(lines.size(), 0);
  for (Region reg : find_regions(lines, settings.regions)) {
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
    std::vector<Span> gutters = find_gutters(body, fs, settings.gutters);
    if (gutters.empty()) continue;

    // Headings above the run: lines over the amount columns (a heading
    // spanning several of them, or standing alone on its line).
    double tx0 = 1e300, tx1 = -1e300;
    for (int i = reg.first; i <= reg.last; ++i) {
      tx0 = std::min(tx0, lines[i].box.x0);
      tx1 = std::max(tx1, lines[i].box.x1);
    }
    std::vector<int> region_words;
    for (int i = reg.first; i <= reg.last; ++i)
      region_words.insert(region_words.end(), lines[i].words.begin(), lines[i].words.end());
    const bool rtl = mostly_right_to_left(page, region_words);
    int first = reg.first;
    for (int up = 0; up < headings.max_lines && first > 0; ++up) {
      const Line& l = lines[first - 1];
      if (used[first - 1]) break;
      if (lines[first].baseline - l.baseline > max_row_step(l, lines[first], settings.regions)) break;
      // Over the amount columns only: not into the label column, not past the
      // table. A heading row with a heading of the label column too
      // ("States | Revenue | Capital") has several cells, set in the table's
      // type size, none of them running across the label column's gutter.
      if (l.box.x1 > tx1 + headings.overhang * fs || l.box.x0 < tx0 - headings.overhang * fs) break;
      const bool into_label = rtl ? l.box.x1 > gutters.back().x1 : l.box.x0 < gutters.front().x0;
      if (into_label) {
        const Span& g = rtl ? gutters.back() : gutters.front();
        const bool crosses = std::any_of(l.chunks.begin(), l.chunks.end(),
                                         [&](const Chunk& c) { return c.box.x0 < g.x0 && c.box.x1 > g.x1; });
        const bool heading_row = l.chunks.size() >= 3 && !crosses && l.font_size <= headings.same_size * fs &&
                                 l.font_size >= fs / headings.same_size;
        if (!heading_row) break;
      }
      // A heading over columns is a few words; a longer line is a caption running on.
      if (l.chunks.size() == 1 && l.words.size() > static_cast<std::size_t>(headings.max_words)) break;
      --first;
    }

    std::vector<LineCells> rows;
    for (int i = first; i <= reg.last; ++i)
      rows.push_back(place_line(page, lines[i], gutters, {tx0, tx1}, settings.line_cells));
    // Headings: the lines above the first amounts; in a table of text only,
    // a bold first line over lines that are not.
    const bool bold_head = first + 1 <= reg.last && lines[first].bold && !lines[first + 1].bold;
    const int header_lines = data >= 0 ? data - first : bold_head ? 1 : 0;
    widen_group_headings(page, rows, header_lines, gutters, {tx0, tx1}, headings);
    DraftTable draft = join_rows(page, rows, header_lines, settings.rows);
    drop_empty_rows_and_columns(draft);

    UnruledEvidence evidence;
    evidence.amounts = data >= 0;
    evidence.bold_head = bold_head;
    if (!unruled_table_holds(page, draft, evidence, settings.evidence)) continue;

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
