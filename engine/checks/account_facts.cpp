// "Available credit limit" names what is left of the limit, not the limit
// itself, so the available phrases are read first.
#include "checks/account_facts.h"

#include <string>

#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

constexpr std::u32string_view kAvailable[] = {
    U"available credit",  U"credit available",    U"available to spend", U"verfügbarer betrag",  U"verfügbarer rahmen",
    U"crédit disponible", U"beschikbaar krediet", U"crédito disponible", U"credito disponibile", U"crédito disponível",
};
constexpr std::u32string_view kLimit[] = {
    U"credit limit",  U"kreditlimit",      U"kreditrahmen",      U"verfügungsrahmen",  U"limite de crédit",  U"plafond",
    U"kredietlimiet", U"bestedingslimiet", U"límite de crédito", U"limite di credito", U"limite de crédito",
};
constexpr std::u32string_view kPaymentAsked[] = {
    U"minimum payment",     U"minimum due",     U"minimum amount due", U"payment due",
    U"amount due",          U"overdue payment", U"current payment",    U"past due",
    U"mindestbetrag",       U"mindestzahlung",  U"paiement minimum",   U"montant minimum",
    U"minimaal te betalen", U"pago mínimo",     U"pagamento minimo",   U"pagamento mínimo",
};

}  // namespace

AccountFact read_account_fact(std::string_view label) {
  const std::u32string text = normalise_label(label);
  if (text.empty()) return AccountFact::none;
  if (contains_any(text, kAvailable)) return AccountFact::available_credit;
  if (contains_any(text, kLimit)) return AccountFact::credit_limit;
  // "Payment due date" names a day, but its line still belongs with the payment.
  if (contains_any(text, kPaymentAsked)) return AccountFact::payment_asked;
  return AccountFact::none;
}

}  // namespace pallix::engine
