/*
 * Classifies the label of a statement line by looking for words in several languages. Each
 * function normalises the label and tests it against fixed lists, without regard to what the
 * others answer. Two answers may therefore seem to disagree: "Profit before tax" is an expense to
 * profit_side because of "tax", yet names_profit_line accepts it. A caller that needs the side of
 * a line has to ask names_profit_line first, as netted_lines does.
 */
#include "checks/profit_words.h"

#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

constexpr std::u32string_view kExpense[] = {
    U"expense",
    U"expenses",
    U"cost",
    U"costs",
    U"cost of",
    U"less",
    U"charges",
    U"charge",
    U"tax",
    U"taxes",
    U"depreciation",
    U"amortisation",
    U"amortization",
    U"impôt",
    U"impôts",
    U"impots",
    U"coût",
    U"coûts",
    U"frais",
    U"dotations",
    U"aufwand",
    U"aufwendungen",
    U"materialaufwand",
    U"personalaufwand",
    U"abschreibungen",
    U"steuern",
    U"kosten",
    U"costi",
    U"oneri",
    U"imposte",
    U"gastos",
    U"costes",
    U"impuestos",
    U"custos",
    U"despesas",
    U"impostos",
    U"lasten",
    U"belastingen",
    U"afschrijvingen",
};

constexpr std::u32string_view kIncome[] = {
    U"revenue",  U"revenues", U"income",   U"sales",  U"turnover",     U"produits", U"produit", U"chiffre d'affaires",
    U"recettes", U"erträge",  U"ertrag",   U"erlöse", U"umsatzerlöse", U"umsatz",   U"ricavi",  U"proventi",
    U"ingresos", U"ventas",   U"receitas", U"vendas", U"opbrengsten",  U"omzet",    U"baten",
};

// Said at the start of the line: "Gross profit", "Résultat net", "Ergebnis vor Steuern".
constexpr std::u32string_view kProfitLines[] = {
    U"gross profit",
    U"gross margin",
    U"operating profit",
    U"operating income",
    U"operating loss",
    U"profit before",
    U"profit for",
    U"profit after",
    U"loss before",
    U"loss for",
    U"net profit",
    U"net income",
    U"net loss",
    U"net earnings",
    U"income before",
    U"earnings before",
    U"résultat",
    U"bénéfice",
    U"ergebnis",
    U"jahresüberschuss",
    U"jahresfehlbetrag",
    U"rohergebnis",
    U"betriebsergebnis",
    U"bruttogewinn",
    U"utile",
    U"risultato",
    U"beneficio",
    U"resultado",
    U"lucro",
    U"winst",
    U"resultaat",
    U"brutowinst",
};

constexpr std::u32string_view kNet[] = {U"net",   U"nets",  U"nette", U"nettes", U"netto",
                                        U"netos", U"netas", U"netti", U"nette",  U"líquido"};

}  // namespace

// Two sides joined in one label ("Autres produits et autres charges",
// "Finance income/(costs)") print one figure of either sign. Otherwise a cost
// word decides: "Cost of sales", "Income tax", "Charges sur produits".
ProfitSide profit_side(std::string_view label) {
  const std::u32string normalised = normalise_label(label);
  static constexpr std::u32string_view kJoins[] = {U"and", U"or", U"et", U"ou", U"und", U"oder", U"e", U"y", U"en"};
  const bool expense = contains_any(normalised, kExpense);
  const bool income = contains_any(normalised, kIncome);
  // A join alone is not enough: "Taxes and charges" has one but no income word, so it falls
  // through to expense. The slash is looked for in the label as printed, the joining words in the
  // normalised one.
  if (expense && income && (contains_any(normalised, kJoins) || label.find('/') != std::string_view::npos))
    return ProfitSide::both;
  if (expense) return ProfitSide::expense;
  if (income) return ProfitSide::income;
  return ProfitSide::none;
}

bool names_profit_line(std::string_view label) {
  const std::u32string normalised = normalise_label(label);
  // The phrase must open the label and end at a space or at the label's end: "net income for the
  // year" passes, "total net income" and "net incomes" do not.
  for (auto phrase : kProfitLines)
    if (normalised.starts_with(phrase) && (normalised.size() == phrase.size() || normalised[phrase.size()] == U' '))
      return true;
  return false;
}

// The word may stand anywhere in the label but must be whole, so "network costs" does not say net.
bool says_net(std::string_view label) { return contains_any(normalise_label(label), kNet); }

}  // namespace pallix::engine
