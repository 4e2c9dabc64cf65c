// A table of payments already received against an invoice ("Règlement |
// Date | Montant", "Payment | Date | Amount", "Zahlung | Datum | Betrag"):
// the amounts it lists, which the amount due leaves out of the gross.
#pragma once

#include <optional>
#include <vector>

#include "amounts/amount.h"
#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

struct Payments {
  std::vector<size_t> rows;  // 0-based rows of the table
  Decimal total;
};

// Nothing unless its heads name payments and a date, and every row under
// them prints one amount in the last column.
std::optional<Payments> read_payments(const Table& table, const std::vector<ColumnInfo>& columns,
                                      const CellFigures& figures);

}  // namespace pallix::engine
