// An account statement's summary box: a column of labels from an opening
// balance down to a closing one, each with its figure at a shared right edge
// ("Opening balance $51,904.55 / Contributions $5,417.23 / ... / Closing
// balance $61,060.94"). Such boxes often stand between columns of running text,
// where the general table finder sees prose; the balances at both ends settle
// what the box is, so it is read as a table of its own.
#pragma once

#include <vector>

#include "layout/text_lines.h"
#include "model/page.h"
#include "model/table.h"

namespace pallix::engine {

struct StatementBox {
  Table table;             // two columns: label, figure; no heads
  std::vector<int> words;  // the page words it takes
  double font_size = 10;   // its words' typical size
};

// The page's words not marked in `taken`, in printed lines told apart by
// their own baselines (boxes beside other columns keep their rows).
std::vector<Line> baseline_lines(const Page& page, const std::vector<char>& taken);

// A chunk that reads as a money figure (not a percentage, not a dash).
bool reads_as_figure(const Chunk& chunk);

// The first figure right of chunk `label` on its line, past any callout
// number (a footnote "1" or "12" printed beside the label); null when none.
const Chunk* figure_right_of(const std::vector<Chunk>& chunks, size_t label);

// A box of label | figure rows made of `words`, which are marked in `used`.
StatementBox box_of(const Page& page, std::vector<Row> rows, std::vector<int> words, std::vector<char>& used);

// Words marked in `taken` (already placed in a table) are left out.
std::vector<StatementBox> find_statement_boxes(const Page& page, const std::vector<char>& taken);

}  // namespace pallix::engine
