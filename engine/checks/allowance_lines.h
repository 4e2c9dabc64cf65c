// An invoice's table of allowances and charges on the document as a whole
// ("Zu- und Abschläge", "Allowances and charges", "Remises et frais"): each
// row named as a discount or a charge, its amount at the row's end. The
// summary's total of allowances is the sum of the discount rows, its total of
// charges the sum of the charge rows.
#pragma once

#include <optional>
#include <vector>

#include "amounts/amount.h"
#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

struct AllowanceLines {
  size_t amount_column = 0;
  std::vector<const Amount*> discounts;
  std::vector<const Amount*> charges;
  std::vector<size_t> discount_rows;  // 0-based, one per discount
  std::vector<size_t> charge_rows;    // 0-based, one per charge
};

// Nothing when the named rows are not most of the table's figured rows, when
// a row with figures but no such name stands among or below them (it may be
// either), or when a named row prints no amount in the column the others use.
std::optional<AllowanceLines> read_allowance_lines(const Table& table, const CellFigures& figures);

// The sum of `amounts` with the sign the printed total uses: a total of
// allowances may be printed negative over unsigned rows, or the other way.
std::optional<Decimal> signed_like(const std::vector<const Amount*>& amounts, const Amount& printed);

}  // namespace pallix::engine
