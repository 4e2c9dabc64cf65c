/*
 * Sorts a row label into an opening, closing or dated balance, or none, by trying lists of phrases
 * in a fixed order and taking the first match. read_balance_label normalises the text and passes
 * it to read_one, which goes from phrases inside the label to whole labels and then to dated
 * starts. A label that matches nothing may get a second try in reversed order. names_a_balance is
 * a separate test with its own word list and gives no side.
 */
#include "checks/balance_label.h"

#include <string>

#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

// Only the label is normalised at run time, so a phrase entered here in any other spelling would
// not match.
struct BalancePhrase {
  std::u32string_view text;  // in normalised form
  BalanceSide side;
};

// Phrases found anywhere in a label, as whole words. A bare "report" or
// "vortrag" would also name other things ("Report à nouveau" is retained
// earnings), so those only count as the whole label (kWholeLabels).
constexpr BalancePhrase kPhrases[] = {
    // English
    {U"opening balance", BalanceSide::opening},
    {U"previous balance", BalanceSide::opening},
    {U"beginning balance", BalanceSide::opening},
    {U"starting balance", BalanceSide::opening},
    {U"balance brought forward", BalanceSide::opening},
    {U"brought forward", BalanceSide::opening},
    {U"balance forward", BalanceSide::opening},
    {U"balance b f", BalanceSide::opening},
    {U"balance at beginning", BalanceSide::opening},
    {U"balance at the beginning", BalanceSide::opening},
    {U"balance at start", BalanceSide::opening},
    {U"balance at the start", BalanceSide::opening},
    {U"closing balance", BalanceSide::closing},
    {U"new balance", BalanceSide::closing},
    {U"ending balance", BalanceSide::closing},
    {U"final balance", BalanceSide::closing},
    {U"balance carried forward", BalanceSide::closing},
    {U"carried forward", BalanceSide::closing},
    {U"balance c f", BalanceSide::closing},
    {U"balance at end", BalanceSide::closing},
    {U"balance at the end", BalanceSide::closing},
    // German
    {U"anfangssaldo", BalanceSide::opening},
    {U"alter saldo", BalanceSide::opening},
    {U"saldo alt", BalanceSide::opening},
    {U"saldovortrag", BalanceSide::opening},
    {U"anfangsbestand", BalanceSide::opening},
    {U"alter kontostand", BalanceSide::opening},
    {U"endsaldo", BalanceSide::closing},
    {U"neuer saldo", BalanceSide::closing},
    {U"saldo neu", BalanceSide::closing},
    {U"schlusssaldo", BalanceSide::closing},
    {U"endbestand", BalanceSide::closing},
    {U"neuer kontostand", BalanceSide::closing},
    // French
    {U"solde initial", BalanceSide::opening},
    {U"solde précédent", BalanceSide::opening},
    {U"solde antérieur", BalanceSide::opening},
    {U"solde d ouverture", BalanceSide::opening},
    {U"ancien solde", BalanceSide::opening},
    {U"solde final", BalanceSide::closing},
    {U"nouveau solde", BalanceSide::closing},
    {U"solde de clôture", BalanceSide::closing},
    {U"début d exercice", BalanceSide::opening},
    {U"début de l exercice", BalanceSide::opening},
    {U"fin d exercice", BalanceSide::closing},
    {U"fin de l exercice", BalanceSide::closing},
    // Dutch
    {U"beginsaldo", BalanceSide::opening},
    {U"vorig saldo", BalanceSide::opening},
    {U"oud saldo", BalanceSide::opening},
    {U"eindsaldo", BalanceSide::closing},
    {U"nieuw saldo", BalanceSide::closing},
    // Spanish, Portuguese, Italian
    {U"saldo inicial", BalanceSide::opening},
    {U"saldo anterior", BalanceSide::opening},
    {U"saldo iniziale", BalanceSide::opening},
    {U"saldo precedente", BalanceSide::opening},
    {U"saldo final", BalanceSide::closing},
    {U"saldo finale", BalanceSide::closing},
    {U"saldo actual", BalanceSide::closing},
    {U"saldo atual", BalanceSide::closing},
    // Arabic (opening, previous, carried over; closing)
    {U"الرصيد الافتتاحي", BalanceSide::opening},
    {U"رصيد افتتاحي", BalanceSide::opening},
    {U"الرصيد السابق", BalanceSide::opening},
    {U"رصيد اول المده", BalanceSide::opening},
    {U"رصيد اول المدة", BalanceSide::opening},
    {U"الرصيد المرحل", BalanceSide::opening},
    {U"الرصيد الختامي", BalanceSide::closing},
    {U"رصيد ختامي", BalanceSide::closing},
    {U"رصيد اخر المده", BalanceSide::closing},
    {U"رصيد اخر المدة", BalanceSide::closing},
    // Hebrew (opening balance, previous balance; closing balance)
    {U"יתרת פתיחה", BalanceSide::opening},
    {U"יתרה קודמת", BalanceSide::opening},
    {U"יתרת סגירה", BalanceSide::closing},
    {U"יתרה חדשה", BalanceSide::closing},
};

// Japanese and Chinese phrases attach to their neighbours without spaces.
constexpr BalancePhrase kAttached[] = {
    {U"前月繰越", BalanceSide::opening}, {U"前期繰越", BalanceSide::opening}, {U"前頁繰越", BalanceSide::opening},
    {U"期首残高", BalanceSide::opening}, {U"次月繰越", BalanceSide::closing}, {U"次期繰越", BalanceSide::closing},
    {U"次頁繰越", BalanceSide::closing}, {U"期末残高", BalanceSide::closing}, {U"上期结转", BalanceSide::opening},
    {U"期初余额", BalanceSide::opening}, {U"期末余额", BalanceSide::closing}, {U"残高", BalanceSide::dated},
    {U"繰越", BalanceSide::dated},
};

// These are compared with the entire label, so "balance" alone is dated, while "balance due"
// matches neither here nor in the other lists.
constexpr BalancePhrase kWholeLabels[] = {
    {U"übertrag", BalanceSide::opening},   {U"vortrag", BalanceSide::opening},    {U"report", BalanceSide::opening},
    {U"à reporter", BalanceSide::closing}, {U"a reporter", BalanceSide::closing}, {U"b f", BalanceSide::opening},
    {U"c f", BalanceSide::closing},        {U"saldo", BalanceSide::dated},        {U"balance", BalanceSide::dated},
    {U"solde", BalanceSide::dated},
};

// "Balance at 31 December 2024", "Balance as at ...", "Stand am ...", "Solde au ...".
constexpr std::u32string_view kDatedStarts[] = {
    U"balance at ", U"balance as at ", U"balance as of ", U"balance on ",    U"saldo am ",
    U"stand am ",   U"stand per ",     U"solde au ",      U"saldo al ",      U"saldo a ",
    U"saldo em ",   U"saldo op ",      U"saldo per ",     U"balance as on ",
};

// The order of the lists matters. "Balance at end of 2024" holds "balance at end" and is closing;
// if the dated starts were tried first, "balance at " would claim it and the side would be lost.
BalanceSide read_one(std::u32string_view label) {
  for (const auto& p : kPhrases)
    if (contains_phrase(label, p.text)) return p.side;
  // A plain substring search, with no regard to word ends. The order of entries counts too:
  // "前月繰越残高" holds both "前月繰越" and "残高", and is opening because the longer, more telling phrase is
  // listed before the bare "残高", which would make it dated.
  for (const auto& p : kAttached)
    if (label.find(p.text) != std::u32string_view::npos) return p.side;
  for (const auto& p : kWholeLabels)
    if (label == p.text) return p.side;
  // Each start ends in a space so that it stops at a word's end: without it, "saldo a" would also
  // take "saldo abierto". The text after the start is not examined, so the result says only dated
  // and leaves the side to the caller.
  for (auto start : kDatedStarts)
    if (label.starts_with(start)) return BalanceSide::dated;
  return BalanceSide::none;
}

// Words that make a figure a balance whichever end it belongs to. "Carried forward" is a closing
// phrase above but holds none of these words, so the two tests can differ on the same label.
constexpr std::u32string_view kBalanceWords[] = {
    U"balance", U"saldo", U"solde",  U"kontostand", U"saldovortrag", U"balans",
    U"残高",    U"余额",  U"الرصيد", U"رصيد",       U"יתרה",
};

}  // namespace

// The caller must pass a label that has already been through normalise_label; unlike
// read_balance_label, this neither normalises nor tries a reversed reading.
bool names_a_balance(std::u32string_view normalised_label) { return contains_any(normalised_label, kBalanceWords); }

BalanceSide read_balance_label(std::string_view text) {
  const std::u32string label = normalise_label(text);
  if (label.empty()) return BalanceSide::none;
  // The stored order is tried first, so a label that already reads correctly is never reversed.
  // After that, a single character from U+0590 to U+06FF, the Hebrew and Arabic blocks, is enough
  // for the second try, and its result is final even when it is none.
  const BalanceSide side = read_one(label);
  if (side != BalanceSide::none) return side;
  // Right-to-left labels may be stored in visual order.
  for (char32_t c : label)
    if (c >= 0x0590 && c <= 0x06FF) return read_one(reversed(label));
  // Reached only by labels without a character in that range, so unmatched Latin, Chinese or
  // Japanese text is not tried in reverse.
  return BalanceSide::none;
}

}  // namespace pallix::engine
