// The net of an invoice's totals block against the sum of its lines as the
// block prints it, with the charges and discounts printed between the two:
// "Positionssumme 202,70 / Zuschläge 5,80 / Abschläge -14,73 / Rechnungssumme
// ohne USt. 193,77".
#pragma once

#include <string>
#include <vector>

#include "checks/invoice_words.h"
#include "checks/table_columns.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// One line of an invoice's summary: what its words say it is, and its figure.
struct SummaryLine {
  InvoiceLine role = InvoiceLine::none;
  size_t row = 0;
  size_t column = 0;
  const Amount* value = nullptr;
  std::string label;
};

// `adjustments`: the charge and discount lines between `items` and `net`.
void check_net_of_items(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                        const SummaryLine& items, const std::vector<const SummaryLine*>& adjustments,
                        const SummaryLine& net);

}  // namespace pallix::engine
