// The base of each rate in an invoice's tax breakdown against the item lines
// printed at that rate: "19 % | 336,00" = the amounts of the items whose rate
// column reads 19 %.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// `tables` in page order, `text` the page text outside them, `checks` one per
// table; the sums are added to the check of the breakdown's table.
void check_rate_bases(const std::vector<Table>& tables, const std::vector<TextLine>& text,
                      std::vector<TableCheck>& checks);

}  // namespace pallix::engine
