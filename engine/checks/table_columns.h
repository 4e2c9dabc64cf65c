// What each column of a table holds, as far as totals are concerned.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amounts/amount.h"
#include "model/table.h"

namespace pallix::engine {

struct ColumnInfo {
  bool amounts = false;     // most body cells read as amounts (and not all of them years)
  bool rate = false;        // percentages, rates, averages, per-unit figures: never summed
  bool signs_next = false;  // lone minus signs printed apart from the figures to the right
  DecimalMark mark = DecimalMark::unknown;
  std::string header;  // the header rows' text over this column, joined by spaces
};

// Every body cell read once, with its column's decimal mark: figures[row][column],
// nothing for header rows, blank cells and text.
using CellFigures = std::vector<std::vector<std::optional<Amount>>>;

// A parsed figure that is money to add: not a percentage, not a dash for nil.
inline bool money_figure(const std::optional<Amount>& figure) { return figure && !figure->percent && !figure->dash; }

std::vector<ColumnInfo> read_columns(const Table& table, CellFigures& figures);

// How a mismatch names a column: its head, or "column N" (1-based) where it has none.
std::string column_name(const std::vector<ColumnInfo>& columns, size_t column);

// One cell read as an amount. Besides what parse_amount reads, a count with its
// share ("63 (18.5%)", usual in statistical tables) reads as the count.
std::optional<Amount> cell_amount(std::string_view text, DecimalMark mark);

}  // namespace pallix::engine
