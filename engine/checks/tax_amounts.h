// Tax amounts against base x rate, row by row, in a table that prints the
// base, the rate (in its own column or in the row's label) and the tax.
#pragma once

#include <vector>

#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

void check_tax_amounts(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                       TableCheck& check);

// The tax on `base` at `rate`, rounded to the printed tax's decimals, against
// the printed tax. A difference of one unit of the last printed digit is left
// unjudged: issuers that round the tax line by line land there.
std::optional<bool> tax_ties(Decimal base, Decimal rate, const Amount& tax, Decimal& computed);

// A rate printed as "19 %", "19" under a "%" head, or "0.19" read as 19 %.
std::optional<Decimal> rate_of(const Amount& figure);

}  // namespace pallix::engine
