#include "layout/stream_table.h"

#include <algorithm>

#include "layout/column_edges.h"
#include "layout/headed_gutters.h"
#include "layout/header_rows.h"
#include "layout/joined_headings.h"
#include "layout/item_positions_below.h"
#include "layout/item_sub_lines.h"
#include "layout/line_cells.h"
#include "layout/median.h"
#include "layout/numeric_text.h"
#include "layout/ordered_headings.h"
#include "layout/table_evidence.h"
#include "layout/table_regions.h"
#include "layout/totals_under_grid.h"
#include "layout/wrapped_rows.h"
#include "layout/writing_direction.h"
#include "text/year.h"

namespace pallix::engine {
namespace {

double median_font(const std::vector<Line>& lines, int first, int last) {
  std::vector<double> v;
  for (int i = first; i <= last; ++i) v.push_back(lines[i].font_size);
  return median_of(std::move(v), 0);
}

// A bare number of one or two digits that opens a phrase ("16  Interest rate
// summary") numbers a section or points at a note in the margin; it is no
// figure of the table below.
bool numbers_a_phrase(const std::vector<Chunk>& chunks, std::size_t k, bool right_to_left) {
  const Chunk& c = chunks[k];
  if (c.words.size() != 1 || c.text.empty() || c.text.size() > 2) return false;
  if (!std::all_of(c.text.begin(), c.text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return false;
  const std::size_t next = right_to_left ? k - 1 : k + 1;
  return (right_to_left ? k > 0 : k + 1 < chunks.size()) && !chunks[next].numeric;
}

// Numbers of one or two digits and nothing else: counts, or markers that
// number notes in the margin ("1" in a circle), which alone do not make a
// table of amounts.
bool bare_small_numbers(const Page& page, const Chunk& c) {
  return std::all_of(c.words.begin(), c.words.end(), [&](int w) {
    const std::string& t = page.words[w].text;
    return !t.empty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  });
}

// A line that carries data: an amount beside its label (years are headings);
// with `markers_count`, a bare number of one or two digits counts as one.
bool carries_amounts(const Page& page, const Line& l, bool markers_count = true) {
  if (l.chunks.size() < 2) return false;
  // The label stands first in reading order: leftmost, or rightmost in
  // Hebrew and Arabic.
  const bool right_to_left = mostly_right_to_left(page, l.words);
  const std::size_t label = right_to_left ? l.chunks.size() - 1 : 0;
  for (std::size_t k = 0; k < l.chunks.size(); ++k) {
    if (k == label) continue;
    const Chunk& c = l.chunks[k];
    if (!c.numeric || numbers_a_phrase(l.chunks, k, right_to_left)) continue;
    if (!markers_count && bare_small_numbers(page, c)) continue;
    bool year_only = true;
    for (int w : c.words) year_only = year_only && looks_like_year(page.words[w].text);
    if (!year_only) return true;
  }
  return false;
}

// The first line with amounts, which ends the headings; -1 when none has.
int first_amount_line(const Page& page, const std::vector<Line>& lines, const Region& reg) {
  for (int i = reg.first; i <= reg.last; ++i)
    if (carries_amounts(page, lines[i])) return i;
  return -1;
}

// Gutters of the body lines [from, last] that have several chunks.
std::vector<Span> body_gutters(const std::vector<Line>& lines, int from, const Region& reg, double font_size,
                               const GutterSettings& settings) {
  std::vector<std::vector<Span>> body;
  for (int i = from; i <= reg.last; ++i) {
    if (lines[i].chunks.size() < 2) continue;
    if (std::binary_search(reg.sub_lines.begin(), reg.sub_lines.end(), i)) continue;
    std::vector<Span> row;
    for (const Chunk& c : lines[i].chunks) row.push_back({c.box.x0, c.box.x1});
    body.push_back(std::move(row));
  }
  return find_gutters(body, font_size, settings);
}

// The x extent of the region's text.
Span text_extent(const std::vector<Line>& lines, const Region& reg) {
  Span out{1e300, -1e300};
  for (int i = reg.first; i <= reg.last; ++i) {
    out.x0 = std::min(out.x0, lines[i].box.x0);
    out.x1 = std::max(out.x1, lines[i].box.x1);
  }
  return out;
}

// Can line `l`, just above the table's lines, head its columns? Over the
// amount columns only: not into the label column, not past the table. A
// heading row with a heading of the label column too ("States | Revenue |
// Capital") has several cells, set in the table's type size, none of them
// running across the label column's gutter.
bool heads_columns(const Line& l, const std::vector<Span>& gutters, const Span& table, bool rtl, double fs,
                   const HeadingSettings& settings) {
  if (l.box.x1 > table.x1 + settings.overhang * fs || l.box.x0 < table.x0 - settings.overhang * fs) return false;
  const bool into_label = rtl ? l.box.x1 > gutters.back().x1 : l.box.x0 < gutters.front().x0;
  if (into_label) {
    const Span& g = rtl ? gutters.back() : gutters.front();
    const bool crosses = std::any_of(l.chunks.begin(), l.chunks.end(),
                                     [&](const Chunk& c) { return c.box.x0 < g.x0 && c.box.x1 > g.x1; });
    const bool heading_row = l.chunks.size() >= 3 && !crosses && l.font_size <= settings.same_size * fs &&
                             l.font_size >= fs / settings.same_size;
    if (!heading_row) return false;
  }
  // A heading over columns is a few words; a longer line is a caption running on.
  return !(l.chunks.size() == 1 && l.words.size() > static_cast<std::size_t>(settings.max_words));
}

// The region's first line once the headings above the run are added: lines
// over the amount columns (a heading spanning several of them, or standing
// alone on its line) that no other table has taken.
int first_heading_line(const Page& page, const std::vector<Line>& lines, const Region& reg,
                       const std::vector<char>& used, const std::vector<Span>& gutters, const Span& table,
                       double font_size, const LayoutSettings& settings) {
  std::vector<int> region_words;
  for (int i = reg.first; i <= reg.last; ++i)
    region_words.insert(region_words.end(), lines[i].words.begin(), lines[i].words.end());
  const bool rtl = mostly_right_to_left(page, region_words);
  int first = reg.first;
  for (int up = 0; up < settings.headings.max_lines && first > 0; ++up) {
    const Line& l = lines[first - 1];
    if (used[first - 1]) break;
    if (lines[first].baseline - l.baseline > max_row_step(l, lines[first], settings.regions)) break;
    if (!heads_columns(l, gutters, table, rtl, font_size, settings.headings)) break;
    --first;
  }
  return first;
}

// Lines [first, last] cut into the gutters' columns and joined into rows,
// the first `header_lines` of them heading candidates.
DraftTable cut_into_cells(const Page& page, const std::vector<Line>& lines, int first, int last, int header_lines,
                          const std::vector<Span>& gutters, const Span& table, const LayoutSettings& settings) {
  std::vector<LineCells> rows;
  for (int i = first; i <= last; ++i) {
    rows.push_back(place_line(page, lines[i], gutters, table, settings.line_cells));
    if (i - first < header_lines) place_headings_in_order(lines[i], gutters, rows.back());
  }
  split_joined_headings(page, rows, header_lines, gutters, settings.headings);
  widen_group_headings(page, rows, header_lines, gutters, table, settings.headings);
  DraftTable draft = join_rows(page, rows, header_lines, settings.rows);
  drop_empty_rows_and_columns(draft);
  return draft;
}

}  // namespace

std::vector<StreamResult> stream_tables(const Page& page, const std::vector<Line>& lines,
                                        const LayoutSettings& settings) {
  std::vector<StreamResult> out;
  std::vector<char> used(lines.size(), 0);
  const auto regions = bridge_item_sub_lines(lines, find_regions(lines, settings.regions), settings.regions);
  for (Region reg : end_grids_at_totals_blocks(lines, regions, settings.totals_blocks)) {
    const double fs = median_font(lines, reg.first, reg.last);
    int data = first_amount_line(page, lines, reg);
    if (const int item = first_item_row(lines, reg, settings.regions); !reg.sub_lines.empty() && item >= 0)
      data = data < 0 ? item : std::min(data, item);
    std::vector<Span> gutters = body_gutters(lines, data >= 0 ? data : reg.first, reg, fs, settings.gutters);
    if (data > reg.first) gutters = add_headed_gutters(lines, reg.first, data, reg.last, gutters, fs, settings.gutters);
    if (data > reg.first) gutters = split_under_lone_headings(lines, reg.first, data, gutters, fs, settings.gutters);
    if (gutters.empty()) continue;
    const Span table = text_extent(lines, reg);
    const int first = first_heading_line(page, lines, reg, used, gutters, table, fs, settings);
    // Headings: the lines above the first amounts; in a table of text only,
    // a bold first line over lines that are not.
    const bool bold_head = first + 1 <= reg.last && lines[first].bold && !lines[first + 1].bold;
    const int header_lines = data >= 0 ? data - first : bold_head ? 1 : 0;
    DraftTable draft = cut_into_cells(page, lines, first, reg.last, header_lines, gutters, table, settings);
    if (!reg.sub_lines.empty()) lift_item_positions(page, draft);

    UnruledEvidence evidence;
    // Markers and small counts beside text do not make it a table of amounts.
    for (int i = std::max(data, first); data >= 0 && i <= reg.last && !evidence.amounts; ++i)
      evidence.amounts = carries_amounts(page, lines[i], false);
    evidence.bold_head = bold_head;
    if (!unruled_table_holds(page, draft, evidence, settings.evidence)) continue;

    StreamResult r;
    r.draft = std::move(draft);
    r.item_sub_lines = !reg.sub_lines.empty();
    for (int i = first; i <= reg.last; ++i) {
      r.lines.push_back(i);
      used[i] = 1;
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace pallix::engine
