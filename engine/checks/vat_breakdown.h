// An invoice's tax breakdown: one row per tax rate, with the goods value,
// allowances and charges, the base, the rate, the tax and the gross amount in
// columns of their own. Per rate row: base = goods + allowances and charges
// (where those columns are printed), tax = base x rate rounded to the cent,
// gross = base + tax.
#pragma once

#include <vector>

#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_vat_breakdown(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                         TableCheck& check);

}  // namespace pallix::engine
