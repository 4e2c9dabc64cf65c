// Text lines of an unruled table joined into rows: a heading written over two
// lines becomes one heading cell per column, a label wrapped onto a second
// line joins the row that carries its amounts, and a cell's text continued on
// the next line stays in that cell. Section headings stay rows of their own.
#pragma once

#include <vector>

#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

// One text line already cut into the table's columns.
struct LineCells {
  double baseline = 0;
  double font_size = 10;
  std::vector<DraftCell> cells; // one per column; spans within the line only
};

// `header_lines`: how many of the first rows are column headings.
DraftTable join_rows(const Page& page, const std::vector<LineCells>& rows, int header_lines);

}  // namespace pallix::engine
