// What the words of an invoice say a figure or a column is: the net, tax,
// gross and payable lines of its summary, and the quantity, unit price,
// discount and tax base columns of its tables.
#pragma once

#include <optional>
#include <string_view>

#include "amounts/amount.h"

namespace pallix::engine {

enum class InvoiceLine {
  none,
  items,     // the lines added up, before charges and discounts: "Positionssumme"
  net,       // before tax: "Nettobetrag", "Total HT", "Subtotal"
  tax,       // "USt. 19 %", "TVA", "VAT", "Tax total"
  gross,     // after tax: "Bruttosumme", "Total TTC", "Rechnungsbetrag"
  due,       // what is left to pay: "Zahlbetrag", "Net à payer", "Balance due"
  prepaid,   // already settled: "Anzahlung", "Acompte", "Paid"
  discount,  // "Rabatt", "Remise", "Discount"
  charge,    // "Zuschlag", "Frais de port", "Shipping"
};

InvoiceLine read_invoice_line(std::string_view label);

// Words of one item's price terms ("Bruttopreis : 30,00 Abschlag : 0,90",
// "list price", "line discount"): a discount there is already in the item's
// amount, no allowance on the invoice.
bool names_item_price_terms(std::string_view text);

enum class InvoiceColumn { other, quantity, unit_price, discount, tax_base, tax_rate };

InvoiceColumn read_invoice_column(std::string_view header);

// A percentage printed in a label ("USt. (19 %)", "TVA 5,5%") as a fraction
// (0.19, 0.055); nothing when the label prints none or more than one.
std::optional<Decimal> printed_rate(std::string_view label);

}  // namespace pallix::engine
