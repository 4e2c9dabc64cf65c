// What each row of a table is to the tie-out: column heads, a section heading,
// a detail row, or a row that claims to be a total.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "amounts/amount.h"
#include "checks/balance_label.h"
#include "checks/table_columns.h"
#include "checks/total_label.h"
#include "model/table.h"

namespace pallix::engine {

enum class RowKind {
  header,
  blank,
  heading,     // a label alone, opening a section of the rows below it
  bare_label,  // a label alone in a list that has no sections: a line with no values
  spacer,      // a label alone right before a total: a line item left empty here
  detail,
  total,  // a total by its label, or an unlabelled row set off by a rule
};

struct RowRole {
  RowKind kind = RowKind::blank;
  std::string label;                           // the text naming the row, as printed
  std::vector<std::u32string> words;           // the label's content words
  TotalLabel total;                            // rank none for an unlabelled total
  BalanceSide balance = BalanceSide::none;     // an account balance: an anchor, never an addend
  bool layout_evidence = false;                // rule above, double rule below or bold, where that stands out
  std::vector<std::optional<Amount>> amounts;  // per column; only in amount columns
};

std::vector<RowRole> read_rows(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures);

}  // namespace pallix::engine
