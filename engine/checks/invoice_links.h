// The links a careful reader makes between the figures of one invoice printed
// in different tables, on one page or over several: the items sum against the
// amount column of the item tables, the tax total against the tax amounts of
// the breakdown, and the amount due against the gross less a table of
// payments received. Each figure is marked in the table where it is printed.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `tables` in page order, `checks` one per table as the tables' own checks
// left them; links are added to the check of the summary's table.
void check_invoice_links(const std::vector<Table>& tables, std::vector<TableCheck>& checks);

}  // namespace pallix::engine
