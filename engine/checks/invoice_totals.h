// The summary lines of an invoice, in the order printed: net, tax, gross and
// the amount due. Gross = net + the tax lines between them; the tax of a single
// rate = net x that rate; due = gross - what was paid before.
#pragma once

#include <vector>

#include "checks/invoice_net.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// The rows whose words name a line of an invoice's summary, top to bottom.
std::vector<SummaryLine> summary_lines(const Table& table, const std::vector<ColumnInfo>& columns,
                                       const CellFigures& figures);

void check_invoice_totals(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                          TableCheck& check);

}  // namespace pallix::engine
