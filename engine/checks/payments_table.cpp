// Heads, not figures, say a table lists payments: a table of dated amounts
// may as well be deliveries or instalments still to come.
#include "checks/payments_table.h"

#include "checks/derived_figure.h"
#include "checks/label_text.h"
#include "checks/phrase_match.h"
#include "checks/total_label.h"

namespace pallix::engine {
namespace {

constexpr std::u32string_view kPaymentHeads[] = {
    U"payment",   U"payments", U"payments received", U"règlement", U"règlements",  U"reglement", U"paiement",
    U"paiements", U"zahlung",  U"zahlungen",         U"anzahlung", U"anzahlungen", U"betaling",  U"betalingen",
    U"pago",      U"pagos",    U"pagamento",         U"pagamenti", U"pagamentos"};
constexpr std::u32string_view kDateHeads[] = {U"date", U"datum", U"fecha", U"data", U"date de paiement"};

// The whole normalised head must equal one of the phrases, so "payment" passes and "payment terms"
// does not; new entries have to be written in the form normalise_label gives.
bool head_says(const std::string& text, std::span<const std::u32string_view> phrases) {
  const std::u32string words = normalise_label(text);
  for (auto phrase : phrases)
    if (words == phrase) return true;
  return false;
}

}  // namespace

std::optional<Payments> read_payments(const Table& table, const std::vector<ColumnInfo>& columns_as_found,
                                      const CellFigures& figures) {
  const std::vector<ColumnInfo> columns = with_column_heads(table, columns_as_found, figures);
  // The size test comes first, so front() is not called on an empty list. The payment head has to
  // stand over the first column, while the date may head any of them.
  if (columns.size() < 3 || !head_says(columns.front().header, kPaymentHeads)) return std::nullopt;
  bool dated = false;
  for (const ColumnInfo& column : columns) dated = dated || head_says(column.header, kDateHeads);
  if (!dated) return std::nullopt;
  const size_t last = columns.size() - 1;
  Payments paid;
  for (size_t r = first_row_under_heads(columns, columns_as_found); r < table.rows.size(); ++r) {
    if (table.rows[r].header) continue;
    // A total under the payments restates them.
    if (read_total_label(row_label(table.rows[r], figures[r])).rank != TotalRank::none) return std::nullopt;
    // One row without a plain amount in the last column drops the whole table, not just the row,
    // since a total that left a listed row out would no longer be the sum of the list.
    const auto& figure = figures[r][last];
    if (!figure || figure->percent || figure->dash) return std::nullopt;
    const auto sum = checked_add(paid.total, figure->value);
    if (!sum) return std::nullopt;
    paid.total = *sum;
    paid.rows.push_back(r);
  }
  // Heads with no rows under them are no payments table, so a returned value has at least one row
  // and a total that sums exactly the rows it names.
  if (paid.rows.empty()) return std::nullopt;
  return paid;
}

}  // namespace pallix::engine
