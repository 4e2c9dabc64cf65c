// A discount lowers the net whether it is printed "-14,73" or "14,73" under
// a discount label; a charge raises it. A charge printed negative says
// something the words do not explain, so the net stays unchecked.
#include "checks/invoice_net.h"

#include "checks/derived_figure.h"

namespace pallix::engine {

void check_net_of_items(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                        const SummaryLine& items, const std::vector<const SummaryLine*>& adjustments,
                        const SummaryLine& net) {
  std::optional<Decimal> sum = items.value->value;
  std::vector<size_t> terms{items.row};
  for (const SummaryLine* line : adjustments) {
    const Decimal value = line->value->value;
    if (line->role == InvoiceLine::discount) {
      const auto size = checked_abs(value);
      sum = size && sum ? checked_sub(*sum, *size) : std::nullopt;
    } else {
      if (value.units < 0) return;
      sum = sum ? checked_add(*sum, value) : std::nullopt;
    }
    if (!sum) return;
    terms.push_back(line->row);
  }
  record_derived(check, table, net.label, column_name(columns, net.column),
                 {CheckKind::derived, net.row, net.column, net.value, std::move(terms), *sum});
}

}  // namespace pallix::engine
