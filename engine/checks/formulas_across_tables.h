// A line whose printed formula names lines of an earlier table of the same
// statement: an income statement run over two pages closes with "Net result
// I + II + III - IV - V" where I is the last line of the page before. Each
// figure is checked against the named lines' figures in the column of the
// same head, and marked in the table where it is printed.
#pragma once

#include <vector>

#include "checks/tie_out.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `tables` in page order, `checks` one per table as the tables' own checks
// left them; a line checked there already is left alone.
void check_formulas_across_tables(const std::vector<Table>& tables, const DocumentNotes& notes,
                                  std::vector<TableCheck>& checks);

}  // namespace pallix::engine
