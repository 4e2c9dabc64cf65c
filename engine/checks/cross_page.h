// Checks every table of a document, a table broken across pages as one: a
// total covers the rows of every page it closes, and a brought-forward row
// must restate the carried-forward row above the break.
#pragma once

#include <vector>

#include "checks/tie_out.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `tables` in page order; one check per table, in the same order.
std::vector<TableCheck> check_document(const std::vector<Table>& tables, const DocumentNotes& notes);

}  // namespace pallix::engine
