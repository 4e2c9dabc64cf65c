// Columns whose brackets enclose a share rather than mark a negative: under a
// "(%)" heading, "2,862 (4.7)" prints a count and its percentage, and every
// figure of the percentage column stands in brackets.
#pragma once

#include <vector>

#include "model/table.h"
#include "write/span_grid.h"

namespace pallix::engine {

// Per column of `grid`: every figure below its percent heading is bracketed.
std::vector<bool> bracketed_share_columns(const Table& table, const SpanGrid& grid);

}  // namespace pallix::engine
