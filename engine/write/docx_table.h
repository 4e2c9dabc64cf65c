// One table as a WordprocessingML table: spans as grid spans and vertical
// merges, header rows bold and repeated on each page, amounts right-aligned
// and never broken, total rows bold with a rule above, column widths from
// the page fitted to the text area.
#pragma once

#include <string>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

struct TableFit {
  long max_width_twips = 9360;  // the text area the table must stay inside
  long indent_twips = 0;        // wanted offset from the text area's left edge
  bool as_on_page = false;      // rows as tall, and text to the side, as on the page
};

// The table's width on the page in twips with its column gutters, or 0 when
// its cells carry no positions.
long table_page_width_twips(const Table& table);

// Appends the table; returns the height its rows take in points when
// fit.as_on_page (as the page has them), else 0.
double append_docx_table(std::string& out, const Table& table, const TableCheck* check, const TableFit& fit = {});

}  // namespace pallix::engine
