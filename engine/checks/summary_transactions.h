// A statement's summary box set against its list of transactions. The list's
// running balance starts from the box's opening balance and ends on its
// closing one; a line of the box that names a movement column of the list
// ("Total credit amount" over a "Credit" column) is that column's sum.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `checks` are the tables' own checks, one per table in the same order; the
// findings go into them. Only a document with one summary box (a table whose
// opening balance was rolled forward down to its closing one) is read: with
// several, which list belongs to which box is not settled.
void check_summary_against_transactions(const std::vector<Table>& tables, std::vector<TableCheck>& checks);

}  // namespace pallix::engine
