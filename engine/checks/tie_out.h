// Checks a table's printed totals against its rows.
#pragma once

#include <span>
#include <string_view>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// What the document says about its own amounts ("in thousands", "rounded",
// "may not add due to rounding"): decides whether a rounding difference ties.
struct DocumentNotes {
  bool rounded = false;
  void scan(std::string_view line);  // feed every text line and table title
};

TableCheck check_table(const Table& table, const DocumentNotes& notes);

}  // namespace pallix::engine
