// One printed figure set against what other printed figures of its table make
// of it, and how that goes into the table's check: every kind of check (column
// sums, balances, derived lines) reports through here, so marks and mismatches
// read the same whatever found them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <string>
#include <vector>

#include "amounts/amount.h"
#include "checks/sum_check.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

struct Finding {
  CheckKind kind = CheckKind::sum;
  size_t row = 0;  // where the printed figure stands in the table
  size_t column = 0;
  std::vector<size_t> terms;  // 0-based rows whose figures were combined
  SumComparison comparison;
};

// Adds the finding's mark and, unless it ties, its mismatch. A cell checked
// once keeps its first finding: two checks of one figure would count it twice.
void record_finding(TableCheck& check, const Table& table, const Amount& printed, const std::string& label,
                    const std::string& column_header, const Finding& finding);

// A mark covers the figure as printed, its detached minus included, and so
// does the printed figure a mismatch quotes.
void widen_over_signs(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns);

// `value` in the printed amount's style, with any extra decimals it has.
std::string written_like(const Amount& printed, Decimal value);

// The table's verdict once findings were added to it after its own checks
// (links from other tables, document-level checks): a mismatch wins, else a
// check that ties; a table that gained a check loses its unchecked reason.
void settle_verdict(TableCheck& check);

// A mark's printed and computed figures read back as amounts (computed in the
// printed figure's decimal mark), and printed minus computed; nothing when
// either does not read or the difference overflows.
struct MarkFigures {
  Amount printed;
  Amount computed;
  Decimal difference;
};
std::optional<MarkFigures> figures_of(const Mark& mark);

// A total across its own row (a "Total" column, a balance moved by its row):
// its terms are its own row, and it adds the row's other figures.
bool adds_across_its_row(const Mark& mark);

// The mismatch the record writes for `mark`: same row, printed figure and
// column; nothing when the mark is no mismatch of `check`.
std::vector<Mismatch>::iterator mismatch_of(TableCheck& check, const Mark& mark);

// Why a mark's verdict is taken back; empty where it stands.
using WithholdingReason = std::function<std::string_view(const Mark&)>;

// Takes back the verdict of every mark of `check` that `reason` names a
// reason for: the mark becomes UNCHECKED and its mismatch goes. A table left
// with no verdict gets the first mark's reason as its own.
void take_back_verdicts(TableCheck& check, const WithholdingReason& reason);

}  // namespace pallix::engine
