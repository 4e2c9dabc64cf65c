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

// Words marked in `taken` (already placed in a table) are left out.
std::vector<StatementBox> find_statement_boxes(const Page& page, const std::vector<char>& taken);

}  // namespace pallix::engine
