// Which tables are one table broken across pages: the same columns on the
// next page, and a sign that the first part did not end there (no total at
// its foot, a carried-forward row, a "continued" title).
#pragma once

#include <optional>
#include <vector>

#include "model/table.h"

namespace pallix::engine {

// How one part leads into the next; rows are 0-based in their own table.
struct PageBreak {
  std::optional<size_t> carried;  // the earlier part's last row, restating the running figures
  std::optional<size_t> brought;  // the later part's first body row, restating them again
};

struct ContinuedTable {
  std::vector<size_t> parts;      // indices into the document's tables, in page order
  std::vector<PageBreak> breaks;  // breaks[k] lies between parts[k] and parts[k + 1]
};

// Only tables of two parts or more.
std::vector<ContinuedTable> continued_tables(const std::vector<Table>& tables);

}  // namespace pallix::engine
