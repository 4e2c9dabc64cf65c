// A total is only as good as the figures it was checked against: where one
// of them could not be read from a picture, the check says nothing.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Takes back the verdict of every check of `tables` (checks[i] belongs to
// tables[i]) whose total or any of whose rows holds an unreadable cell: such
// a check is UNCHECKED, never TIE or MISMATCH. A MISMATCH over a cell read two
// ways is taken back too. A table left with no verdict says why.
void withhold_checks_over_unreadable(const std::vector<Table>& tables, std::vector<TableCheck>& checks);

}  // namespace pallix::engine
