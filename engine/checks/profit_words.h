// The words of an income statement that say which way a line counts: costs
// ("Expenses", "Cost of sales", "Less:", "Aufwendungen", "Charges") are taken
// away from income ("Revenue", "Produits", "Erträge"), and some lines name the
// result of the two ("Gross profit", "Résultat net", "Jahresüberschuss").
#pragma once

#include <string_view>

namespace pallix::engine {

enum class ProfitSide {
  none,     // the label says neither
  income,   // revenue, sales, other income
  expense,  // costs, charges, taxes: printed positive, taken away
  both,     // "Income/(expense)", "Autres produits et autres charges" printed as one figure
};

ProfitSide profit_side(std::string_view label);

// A line that states a profit or loss: the result of the lines above it.
bool names_profit_line(std::string_view label);

// "Total revenus financiers nets", "Total net investment income": a total
// that nets, where one naming a single side ("Total expenses") adds.
bool says_net(std::string_view label);

}  // namespace pallix::engine
