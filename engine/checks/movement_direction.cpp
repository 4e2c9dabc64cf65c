/*
 * Decides whether a summary line raises or lowers its balance by looking for known phrases in the
 * label. The account side picks one pair of lists, and a direction is given only when exactly one
 * list of that pair matches. A separate, narrower list answers whether a label names card
 * spending.
 */
#include "checks/movement_direction.h"

#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

// Phrases are lower case with their accents kept, so labels must be normalised before they are
// compared.
constexpr std::u32string_view kBankIn[] = {
    U"deposit",
    U"deposits",
    U"credit",
    U"credits",
    U"paid in",
    U"money in",
    U"contribution",
    U"contributions",
    U"interest earned",
    U"interest credited",
    U"investment return",
    U"income",
    U"earned",
    U"bonus",
    U"einzahlung",
    U"einzahlungen",
    U"gutschrift",
    U"gutschriften",
    U"eingänge",
    U"zinsertrag",
    U"dépôt",
    U"dépôts",
    U"versement",
    U"versements",
    U"crédits",
    U"apport",
    U"apports",
    U"appel de fonds",
    U"storting",
    U"stortingen",
    U"bijschrijvingen",
    U"depósitos",
    U"ingresos",
    U"abonos",
    U"entradas",
    U"accrediti",
    U"versamenti",
    U"créditos",
};
constexpr std::u32string_view kBankOut[] = {
    U"withdrawal",  U"withdrawals",   U"debit",          U"debits",         U"paid out",      U"money out",
    U"fee",         U"fees",          U"charge",         U"charges",        U"tax",           U"taxes",
    U"redeemed",    U"expired",       U"payment",        U"payments",       U"auszahlung",    U"auszahlungen",
    U"lastschrift", U"lastschriften", U"belastungen",    U"gebühr",         U"gebühren",      U"steuer",
    U"steuern",     U"retrait",       U"retraits",       U"débits",         U"frais",         U"impôt",
    U"impôts",      U"remboursement", U"remboursements", U"distribution",   U"distributions", U"rachat",
    U"rachats",     U"opname",        U"opnames",        U"afschrijvingen", U"kosten",        U"retiros",
    U"cargos",      U"comisiones",    U"prelievi",       U"addebiti",       U"commissioni",   U"levantamentos",
    U"débitos",     U"comissões",
};
// Several words switch sides between accounts: "fee" and "charge" lower a bank balance but raise
// what is owed on a card, while "credit" does the reverse. Hence each side has its own pair of
// lists.
constexpr std::u32string_view kCardIn[] = {
    U"purchase", U"purchases", U"cash advance", U"cash advances", U"charge",  U"charges",  U"fee",
    U"fees",     U"interest",  U"debit",        U"debits",        U"achat",   U"achats",   U"frais",
    U"intérêts", U"umsätze",   U"gebühren",     U"zinsen",        U"compras", U"acquisti",
};
constexpr std::u32string_view kCardOut[] = {
    U"payment",    U"payments",     U"credit",   U"credits",   U"refund",        U"refunds", U"zahlung",   U"zahlungen",
    U"gutschrift", U"gutschriften", U"paiement", U"paiements", U"remboursement", U"pagos",   U"pagamenti",
};
// A subset of the card increases: fees and interest also raise the debt, but they are not counted
// as spending.
constexpr std::u32string_view kCardSpending[] = {
    U"purchase", U"purchases", U"cash advance", U"cash advances", U"achats", U"compras", U"acquisti",
};

}  // namespace

Direction movement_direction(std::u32string_view label, AccountSide side) {
  using Phrases = std::span<const std::u32string_view>;
  const bool bank = side == AccountSide::bank;
  // The lists differ in length, so both branches are turned into spans to give the conditional one
  // type.
  const bool in = contains_any(label, bank ? Phrases(kBankIn) : Phrases(kCardIn));
  const bool out = contains_any(label, bank ? Phrases(kBankOut) : Phrases(kCardOut));
  // A line naming both ("Purchases, credits and charges") says nothing about its sign.
  if (in == out) return Direction::unknown;
  // Exactly one list matched here, so testing one flag is enough: "withdrawals" on a bank account
  // sets only the second and gives decreases. A label found in neither list has already returned
  // unknown.
  return in ? Direction::increases : Direction::decreases;
}

bool names_card_spending(std::u32string_view label) { return contains_any(label, kCardSpending); }

}  // namespace pallix::engine
