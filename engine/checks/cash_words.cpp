/*
 * Reads a cash flow label by testing it against groups of words, where the first group that fits
 * decides. Exchange words decide by themselves; every other kind also needs a word for cash. After
 * that a change outranks an opening, an opening outranks a closing, and a digit is the last
 * resort.
 */
#include "checks/cash_words.h"

#include <string>

#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

constexpr std::u32string_view kCash[] = {
    U"cash",
    U"trésorerie",
    U"tresorerie",
    U"disponibilités",
    U"finanzmittelfonds",
    U"zahlungsmittel",
    U"flüssige mittel",
    U"liquide middelen",
    U"geldmiddelen",
    U"kasmiddelen",
    U"efectivo",
    U"tesorería",
    U"disponibilità liquide",
    U"liquidità",
    U"caixa",
    U"disponibilidades",
    U"kassenbestand",
};

constexpr std::u32string_view kStart[] = {
    U"beginning of", U"beginning of the", U"start of",  U"opening",    U"à l ouverture", U"d ouverture", U"début",
    U"debut",        U"am anfang",        U"zu beginn", U"anfang der", U"aan het begin", U"begin van",   U"al inicio",
    U"al principio", U"all inizio",       U"inizio",    U"no início",  U"no inicio",     U"do início",   U"início",
};

constexpr std::u32string_view kEnd[] = {
    U"end of",    U"closing",  U"à la clôture", U"de clôture", U"clôture",  U"cloture",       U"fin de",
    U"fin d",     U"en fin",   U"am ende",      U"ende der",   U"zum ende", U"aan het einde", U"eind van",
    U"einde van", U"al final", U"al cierre",    U"alla fine",  U"no fim",   U"no final",      U"do fim",
};

// Said of the change in cash over the period, never of a single flow.
constexpr std::u32string_view kChange[] = {
    U"increase",   U"decrease",   U"change",    U"variation",  U"veränderung", U"nettoveränderung", U"toename",
    U"afname",     U"mutatie",    U"wijziging", U"aumento",    U"disminución", U"variación",        U"variazione",
    U"incremento", U"decremento", U"variação",  U"diminuição", U"diminution",  U"augmentation",
};

// "De change" belongs here while a bare "change" is in kChange. Because this list is tested first,
// "effet de change" reads as an exchange effect and not as a change in cash.
constexpr std::u32string_view kExchange[] = {
    U"exchange",    U"wechselkurs",    U"wechselkursbedingte",
    U"währung",     U"fremdwährung",   U"de change",
    U"des devises", U"devises",        U"wisselkoers",
    U"koers",       U"tipo de cambio", U"tipos de cambio",
    U"cambio",      U"cambi",          U"câmbio",
};

bool has_digit(std::u32string_view text) {
  for (char32_t c : text)
    if (c >= U'0' && c <= U'9') return true;
  return false;
}

}  // namespace

CashLine cash_line(std::string_view label) {
  const std::u32string text = normalise_label(label);
  // "Incidence des variations de cours des devises" need not say cash.
  if (contains_any(text, kExchange)) return CashLine::exchange;
  // Without this test, "change in inventories" or "opening balance" would pass for a line about
  // cash.
  if (!contains_any(text, kCash)) return CashLine::none;
  // Tested before the start and end words, so that "change in cash at end of year" is a movement
  // and not a closing figure.
  if (contains_any(text, kChange)) return CashLine::change;
  if (contains_any(text, kStart)) return CashLine::opening;
  if (contains_any(text, kEnd)) return CashLine::closing;
  // A digit is taken as the sign of a date, but only when no start or end word was found: "cash at
  // 31 december 2024" is dated, "cash at end of 2024" is closing, and "cash" alone is none.
  if (has_digit(text)) return CashLine::dated;
  return CashLine::none;
}

}  // namespace pallix::engine
