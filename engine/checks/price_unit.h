// Prices not given per piece: a column for the price unit or the pack size
// ("PE", "Preiseinheit", "VE", "Pack size", "Colisage"), or a price head that
// names a count ("Preis/100", "Price per 1000"). Quantity x price is then not
// the line amount, or not without a factor the reader cannot be sure of.
#pragma once

#include <vector>

#include "checks/table_columns.h"

namespace pallix::engine {

bool prices_per_pack(const std::vector<ColumnInfo>& columns);

}  // namespace pallix::engine
