// Text lines of an unruled table joined into rows: a heading written over two
// lines becomes one heading cell per column, a label wrapped onto a second
// line joins the row that carries its amounts, and a cell's text continued on
// the next line stays in that cell. Section headings stay rows of their own.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/line_cells.h"
#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

// `header_lines`: how many of the first lines stand above the first amounts
// (heading candidates; see header_rows.h for which of them are headings).
DraftTable join_rows(const Page& page, const std::vector<LineCells>& rows, int header_lines,
                     const RowSettings& settings);

}  // namespace pallix::engine
