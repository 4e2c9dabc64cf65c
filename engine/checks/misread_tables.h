// A table read from a picture whose totals mostly disagree with their rows
// was read wrong far more often than it was printed wrong: a column the
// recogniser ran into its neighbour, rows it lost or a label that swallowed a
// figure put many totals of the table off at once, where one misprinted
// figure puts off its column's and its row's totals, and the grand total
// through each: four at most. So does a total that differs from its rows by
// more than half: a lost sign, row or column, not a slip.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Takes back the MISMATCH verdicts of the tables of `tables` read from one
// of `recognised_pages` (checks[i] belongs to tables[i]): all of a table whose
// totals mostly disagree, and any that differs by more than half the larger
// of its two figures. They become UNCHECKED; ties stand.
void withhold_mismatches_of_misread_tables(const std::vector<Table>& tables, const std::vector<int>& recognised_pages,
                                           std::vector<TableCheck>& checks);

}  // namespace pallix::engine
