/*
 * Turns one page into tables and leftover text lines by running several finders in a fixed order,
 * each seeing only what the earlier ones left. Ruled grids and the two kinds of boxes claim words
 * through `taken`; lines are then built from the remaining words, and stream tables, totals blocks
 * and titles claim whole lines through `free`. The results gather in `found`, are sorted and
 * numbered, and whatever is still free becomes text. All of this happens on a levelled copy of the
 * page, so boxes are turned back only at the very end.
 */
#include "layout/find_tables.h"

#include <algorithm>

#include "layout/account_box.h"
#include "layout/header_rows.h"
#include "layout/lattice_table.h"
#include "layout/leaders.h"
#include "layout/median.h"
#include "layout/numeric_text.h"
#include "layout/prose_columns.h"
#include "layout/row_marks.h"
#include "layout/ruling_grid.h"
#include "layout/skew.h"
#include "layout/statement_box.h"
#include "layout/stream_table.h"
#include "layout/table_draft.h"
#include "layout/table_evidence.h"
#include "layout/text_lines.h"
#include "layout/titles.h"
#include "layout/totals_block.h"
#include "layout/trailing_totals.h"

namespace pallix::engine {
namespace {

// Each word counts once, so the size of the body text outweighs a few large headings.
double draft_font_size(const Page& page, const DraftTable& d) {
  std::vector<double> sizes;
  for (const auto& row : d.rows)
    for (const auto& cell : row)
      for (int w : cell.words) sizes.push_back(usable_font_size(page.words[w]));
  return median_of(std::move(sizes), 10);
}

struct Found {
  Table table;
  double font_size = 10;
};

// Boxes are copied from the levelled page, so the caller has to turn them back along with the
// line's own box.
std::vector<WordPlace> word_places(const Page& page, const Line& l) {
  std::vector<WordPlace> places;
  for (int w : l.words) places.push_back({page.words[w].box, page.words[w].font_size});
  return places;
}

std::string line_text(const Page& page, const Line& l) {
  std::string s;
  for (int w : l.words) {
    if (!s.empty()) s += ' ';
    s += page.words[w].text;
  }
  return s;
}

}  // namespace

PageLayout find_tables(const Page& original, const LayoutSettings& settings) {
  PageLayout out;
  Page page = without_leaders(original, settings.leaders);
  const double slope = level_text(page, settings.skew);
  const Rules rules = merge_rules(page, settings.ruling);
  // Indexed by word of the working copy `page`, not of `original`.
  std::vector<char> taken(page.words.size(), 0);
  std::vector<Found> found;

  for (const Grid& grid : find_grids(rules, settings.ruling)) {
    // A grid that fails any of these tests marks nothing, so its words stay open to the later
    // finders.
    auto lattice = lattice_table(page, grid, taken, settings);
    if (!lattice || !ruled_table_holds(lattice->draft, settings.evidence) ||
        !ruled_columns_hold(page, lattice->draft, settings.chunks, settings.evidence) ||
        !filled_like_a_table(lattice->draft, settings.evidence))
      continue;
    for (int w : lattice->words) taken[w] = 1;
    mark_ruled_headings(page, lattice->draft);
    settle_spans(lattice->draft);
    found.push_back({finish_table(page, lattice->draft), draft_font_size(page, lattice->draft)});
  }

  for (StatementBox& box : find_statement_boxes(page, taken)) {
    for (int w : box.words) taken[w] = 1;
    found.push_back({std::move(box.table), box.font_size});
  }

  for (StatementBox& box : find_account_boxes(page, taken)) {
    for (int w : box.words) taken[w] = 1;
    found.push_back({std::move(box.table), box.font_size});
  }

  std::vector<Line> lines = build_lines(page, taken);
  std::vector<Line> prose;
  split_prose_columns(page, lines, prose, settings);
  // Sized after the prose split, because stream results, totals blocks and titles all refer to
  // lines by their index in `lines`.
  std::vector<char> free(lines.size(), 1);
  std::vector<StreamResult> streams = stream_tables(page, lines, settings);
  for (StreamResult& s : streams) {
    if (!s.item_sub_lines && !filled_like_a_table(s.draft, settings.evidence)) continue;
    // Runs before the lines are marked and the draft is finished, so that anything it adds to `s`
    // is counted in both.
    take_trailing_totals(page, lines, free, streams, s);
    for (int i : s.lines) free[i] = 0;
    settle_spans(s.draft);
    found.push_back({finish_table(page, s.draft), draft_font_size(page, s.draft)});
  }
  for (StreamResult& s : totals_blocks(lines, free, settings.totals_blocks)) {
    for (int i : s.lines) free[i] = 0;
    found.push_back({finish_table(page, s.draft), draft_font_size(page, s.draft)});
  }

  // Numbering and titles follow this order: the upper table has first choice of a title line.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.table.box.y0 != b.table.box.y0 ? a.table.box.y0 < b.table.box.y0 : a.table.box.x0 < b.table.box.x0;
  });
  int index = 0;
  for (Found& f : found) {
    f.table.index = ++index;
    f.table.page = page.number;
    f.table.font_size = f.font_size;
    if (const int t = find_title(f.table, lines, free, settings.titles); t >= 0) {
      f.table.title = line_text(page, lines[t]);
      // A title is used once: it is neither offered to the next table nor repeated in the text.
      free[t] = 0;
    }
    mark_rules(f.table, rules, f.font_size, settings.row_rules);
    out.tables.push_back(std::move(f.table));
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (free[i])
      out.text.push_back({page.number, line_text(page, lines[i]), lines[i].box, lines[i].font_size, lines[i].bold,
                          lines[i].face, word_places(page, lines[i])});
  for (const Line& l : prose)
    out.text.push_back({page.number, line_text(page, l), l.box, l.font_size, l.bold, l.face, word_places(page, l)});
  // Reading order: top to bottom, left to right.
  std::stable_sort(out.text.begin(), out.text.end(), [](const TextLine& a, const TextLine& b) {
    // Only equal bottoms fall back to the left edge: 120.0 sorts before 120.1 even when it stands
    // further right.
    return a.box.y1 != b.box.y1 ? a.box.y1 < b.box.y1 : a.box.x0 < b.box.x0;
  });
  // Boxes go back to where the text is on the turned page.
  if (slope != 0) {
    // A box field added to these types must be turned back here too.
    for (Table& t : out.tables) {
      t.box = unlevel(t.box, slope);
      for (Row& row : t.rows) {
        row.box = unlevel(row.box, slope);
        for (Cell& cell : row.cells) cell.box = unlevel(cell.box, slope);
      }
    }
    for (TextLine& l : out.text) {
      l.box = unlevel(l.box, slope);
      for (WordPlace& word : l.words) word.box = unlevel(word.box, slope);
    }
  }
  return out;
}

}  // namespace pallix::engine
