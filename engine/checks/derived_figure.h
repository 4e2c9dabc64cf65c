// A printed figure set against one computed from other printed figures
// (quantity x price, base x rate, net + tax): exact products, and the finding
// that goes into the table's check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "amounts/amount.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Nothing when the product does not fit exactly.
std::optional<Decimal> checked_product(Decimal a, Decimal b);

// Where a derived figure stands and what it was made of.
struct DerivedFigure {
  CheckKind kind = CheckKind::derived;
  size_t row = 0;
  size_t column = 0;
  const Amount* printed = nullptr;
  std::vector<size_t> terms;  // 0-based rows whose figures were combined
  Decimal computed;           // already rounded the way the document rounds it
};

// Ties only on exact equality: these figures are not sums of rounded parts.
void record_derived(TableCheck& check, const Table& table, const std::string& label, const std::string& column_header,
                    const DerivedFigure& figure);

// The text of a row's cells that are not figures, joined: its label.
std::string row_label(const Row& row, const std::vector<std::optional<Amount>>& figures);

// The columns with their heads; where the layout took no row for heads and the
// first row is words alone ("USt. Satz", "Nettopreis", "Ust.-Betrag"), its
// words are the heads.
std::vector<ColumnInfo> with_column_heads(const Table& table, std::vector<ColumnInfo> columns,
                                          const CellFigures& figures);

// The first row under the heads: 1 where `with_heads` took its heads from
// the first row, else 0 (header rows are told by their flag).
size_t first_row_under_heads(const std::vector<ColumnInfo>& with_heads, const std::vector<ColumnInfo>& as_found);

}  // namespace pallix::engine
