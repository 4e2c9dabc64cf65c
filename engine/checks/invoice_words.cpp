/*
 * Sorts printed labels and column heads into invoice meanings by looking for known phrases in
 * several European languages. A text is first normalised (small letters, most punctuation turned
 * into spaces, accents kept), then tried against one phrase list after another, and the first list
 * that matches decides. The order of the tests therefore carries as much meaning as the lists:
 * "Total tax" holds words of both the tax and the gross list. Percentages are read from the raw
 * text instead, because normalising drops the percent sign and the decimal mark.
 */
#include "checks/invoice_words.h"

#include <cctype>
#include <span>
#include <string>

#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

// Used on the phrase as well as the label, so "zu zahlen" and a printed "zuz ahlen" both become
// "zuzahlen". Plain spaces are the only kind to drop, since normalise_label leaves no other.
std::u32string without_spaces(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text)
    if (c != U' ') out.push_back(c);
  return out;
}

// Whole words of a phrase inside the normalised label, or the whole label
// once spaces are dropped: letter-spaced print splits words ("Br uttosumme",
// "Zahlbetr ag").
bool says(std::u32string_view label, std::span<const std::u32string_view> phrases) {
  if (contains_any(label, phrases)) return true;
  // The joined label has to equal a phrase in full. Searching inside it would let short phrases
  // match by accident: "fracht" contains "ht", a word for net. The price is that "Br uttosumme
  // EUR" joins to "bruttosummeeur" and is not recognised.
  const std::u32string joined = without_spaces(label);
  for (auto phrase : phrases)
    if (joined == without_spaces(phrase)) return true;
  return false;
}

// Words that settle which side of the tax a total stands on outrank the words
// naming the total itself: "Total HT" is net and "Total TTC" gross.
constexpr std::u32string_view kDue[] = {
    U"zahlbetrag",    U"zu zahlen",      U"zu zahlender betrag", U"restbetrag",     U"amount due",
    U"balance due",   U"total due",      U"amount payable",      U"to pay",         U"net à payer",
    U"net a payer",   U"solde à payer",  U"solde a payer",       U"reste à payer",  U"reste a payer",
    U"montant dû",    U"residual",       U"te betalen",          U"nog te betalen", U"importe a pagar",
    U"total a pagar", U"a pagar",        U"da pagare",           U"netto a pagare", U"saldo a pagar",
    U"valor a pagar", U"importo dovuto", U"remaining balance"};
// Accents survive normalising, so spellings with and without them need entries of their own.
// Capitals need none.
constexpr std::u32string_view kPrepaid[] = {U"bereits gezahlt",
                                            U"bereits bezahlt",
                                            U"anzahlung",
                                            U"anzahlungen",
                                            U"vorauszahlung",
                                            U"geleistete anzahlung",
                                            U"acompte",
                                            U"acomptes",
                                            U"déjà payé",
                                            U"deja paye",
                                            U"deja payé",
                                            U"déjà réglé",
                                            U"paid",
                                            U"amount paid",
                                            U"deposit",
                                            U"prepaid",
                                            U"prepayment",
                                            U"payments received",
                                            U"aanbetaling",
                                            U"reeds betaald",
                                            U"betaald",
                                            U"anticipo",
                                            U"ya pagado",
                                            U"già pagato",
                                            U"acconto",
                                            U"sinal",
                                            U"adiantamento",
                                            U"já pago"};
// "Total incl. VAT" also holds a tax word and a gross word, so this list has to be tried before
// kTax.
constexpr std::u32string_view kAfterTax[] = {U"ttc",          U"brutto",    U"bruttosumme", U"bruttobetrag", U"inkl",
                                             U"incl",         U"including", U"inclusive",   U"incluse",      U"inclus",
                                             U"iva incluida", U"ivato",     U"com iva"};
// Entries are written as normalise_label leaves them: "w/o Tax" arrives as "w o tax", while a
// hyphen between letters stays, so "sub-total" and "sub total" are both listed.
constexpr std::u32string_view kBeforeTax[] = {
    U"ht",         U"netto",         U"nettobetrag",    U"nettosumme", U"summe netto",       U"net total",
    U"total net",  U"net amount",    U"subtotal",       U"sub-total",  U"sub total",         U"excl",
    U"exkl",       U"excluding",     U"w o tax",        U"hors taxe",  U"hors taxes",        U"sous-total",
    U"sous total", U"subtotaal",     U"base imponible", U"imponibile", U"totale imponibile", U"valor líquido",
    U"warenwert",  U"zwischensumme", U"ohne ust",       U"ohne mwst",  U"ohne steuer",       U"zzgl"};
// These words also occur in labels of net and gross totals, so they mean a tax line only once both
// of those lists have failed.
constexpr std::u32string_view kTax[] = {
    U"ust", U"umsatzsteuer", U"mwst", U"mehrwertsteuer", U"vat",          U"tax",  U"taxes",  U"tva", U"btw",
    U"iva", U"igic",         U"gst",  U"steuer",         U"steuerbetrag", U"taxe", U"imposta"};
// The bare "total" fits so many labels that this list must stay the last one tried.
constexpr std::u32string_view kGross[] = {
    U"total",         U"gesamtbetrag",  U"gesamtsumme",  U"rechnungsbetrag", U"endbetrag",        U"rechnungssumme",
    U"grand total",   U"invoice total", U"total amount", U"montant total",   U"totaal",           U"totaalbedrag",
    U"total factura", U"importe total", U"totale",       U"totale fattura",  U"totale documento", U"valor total"};
// Matching goes by whole words, so plurals are listed separately: "rabatt" does not cover
// "Rabatte".
constexpr std::u32string_view kDiscount[] = {U"rabatt",   U"rabatte",   U"abschlag", U"abschläge",
                                             U"nachlass", U"discount",  U"remise",   U"rabais",
                                             U"korting",  U"descuento", U"sconto",   U"desconto"};
// Tried before the tax lists, so "Versandkosten netto" stays a charge and does not become the
// invoice's net.
constexpr std::u32string_view kCharge[] = {U"zuschlag",
                                           U"zuschläge",
                                           U"fracht",
                                           U"versandkosten",
                                           U"transportkosten",
                                           U"lieferkosten",
                                           U"transport costs",
                                           U"delivery charge",
                                           U"frais de transport",
                                           U"shipping",
                                           U"freight",
                                           U"surcharge",
                                           U"frais de port",
                                           U"verzendkosten",
                                           U"gastos de envío",
                                           U"spese di spedizione",
                                           U"portes"};

// Several of these contain "total", as "Total des lignes" does, and would be read as gross if
// kGross came first.
constexpr std::u32string_view kItems[] = {
    U"positionssumme", U"summe positionen", U"summe der positionen", U"warensumme",       U"line total",
    U"lines total",    U"line items total", U"items total",          U"total des lignes", U"totaal regels",
    U"suma de líneas", U"totale righe",     U"total das linhas"};

// Lines of financial statements that share words with an invoice's summary
// ("Profit before tax", "Income tax", "Total comprehensive income").
constexpr std::u32string_view kStatementWords[] = {
    U"income",    U"profit",        U"loss",     U"earnings", U"ebit",
    U"ebitda",    U"comprehensive", U"asset",    U"assets",   U"liabilities",
    U"equity",    U"ergebnis",      U"gewinn",   U"verlust",  U"jahresüberschuss",
    U"résultat",  U"resultat",      U"bénéfice", U"perte",    U"resultado",
    U"utile",     U"perdita",       U"winst",    U"verlies",  U"deferred",
    U"provision", U"provisions"};

// Runs of digits in a label: "Tax 15% on $ 112.90" prints its own base
// besides its rate, and that base, not the net above, is what the rate is of.
int figures_in(std::string_view label) {
  int runs = 0;
  bool inside = false;
  for (char c : label) {
    // The cast matters: bytes of accented letters may be negative as char, and std::isdigit is
    // undefined for those.
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (digit && !inside) ++runs;
    // A comma or point keeps a run open, so "112.90" is one figure; a space ends it, so "1 000"
    // counts as two.
    inside = digit || (inside && (c == ',' || c == '.'));
  }
  return runs;
}

}  // namespace

// The result reaches beyond the summary: closes_items ends an item table at a row whose label
// gives anything but none. A word added to one of the lists can therefore also cut off the items
// below such a row.
InvoiceLine read_invoice_line(std::string_view label) {
  const std::u32string words = normalise_label(label);
  // Words come back empty when the label has no letters or digits, or is not valid UTF-8.
  // Statement words veto all the lists below, so "Total assets" is none, not gross.
  if (words.empty() || says(words, kStatementWords)) return InvoiceLine::none;
  // Due comes first because its phrases contain words of later lists: "Netto a pagare" would be
  // net and "Total due" gross. "Balance due after deposit" is likewise due, not prepaid.
  if (says(words, kDue)) return InvoiceLine::due;
  if (says(words, kPrepaid)) return InvoiceLine::prepaid;
  if (says(words, kDiscount)) return InvoiceLine::discount;
  if (says(words, kCharge)) return InvoiceLine::charge;
  if (says(words, kItems)) return InvoiceLine::items;
  if (says(words, kAfterTax)) return InvoiceLine::gross;
  if (says(words, kBeforeTax)) return InvoiceLine::net;
  // Has to stand before kGross, or "Total tax" would be taken for the gross total.
  if (says(words, kTax)) return InvoiceLine::tax;
  if (says(words, kGross)) return InvoiceLine::gross;
  return InvoiceLine::none;
}

// A separate question from read_invoice_line, which reads "Bruttopreis : 30,00 Abschlag : 0,90" as
// a discount because of "Abschlag". A caller that must tell the two kinds of discount apart has to
// ask both.
bool names_item_price_terms(std::string_view text) {
  static constexpr std::u32string_view kItemPriceTerms[] = {
      U"bruttopreis", U"listenpreis",   U"artikelrabatt", U"positionsrabatt", U"gross price",
      U"list price",  U"line discount", U"prix brut",     U"prix catalogue",  U"brutoprijs",
      U"lijstprijs",  U"precio bruto",  U"prezzo lordo",  U"preço bruto"};
  return says(normalise_label(text), kItemPriceTerms);
}

InvoiceColumn read_invoice_column(std::string_view header) {
  static constexpr std::u32string_view kQuantity[] = {
      U"hours",    U"hrs",      U"stunden",  U"heures",   U"uren",       U"menge", U"anzahl",
      U"qty",      U"quantity", U"quantité", U"quantite", U"qté",        U"qte",   U"aantal",
      U"cantidad", U"cant",     U"quantità", U"qtà",      U"quantidade", U"qtd",   U"stück"};
  // "p u" is what "P.U." becomes. The lone "rate" means a price here, so kRate must be tried
  // earlier to catch "VAT rate".
  static constexpr std::u32string_view kUnitPrice[] = {U"einzelpreis",
                                                       U"einzel",
                                                       U"stückpreis",
                                                       U"preis",
                                                       U"nettopreis",
                                                       U"e-preis",
                                                       U"unit price",
                                                       U"price",
                                                       U"prix unitaire",
                                                       U"prix",
                                                       U"pu",
                                                       U"p u",
                                                       U"stuksprijs",
                                                       U"prijs",
                                                       U"precio",
                                                       U"precio unitario",
                                                       U"prezzo",
                                                       U"prezzo unitario",
                                                       U"preço",
                                                       U"preço unitário",
                                                       U"rate"};
  // Words that keep a head a unit price even when it also says "before tax".
  static constexpr std::u32string_view kPerUnit[] = {U"unit", U"unitaire", U"einzel", U"einzelpreis", U"unitario"};
  static constexpr std::u32string_view kLineDiscount[] = {
      U"rabatt", U"disc", U"discount", U"remise", U"rem", U"korting", U"descuento", U"dto", U"sconto", U"desconto"};
  static constexpr std::u32string_view kBase[] = {
      U"base",      U"basis",          U"basisbetrag", U"steuerbasisbetrag", U"bemessungsgrundlage",
      U"grundlage", U"nettobetrag",    U"net amount",  U"taxable amount",    U"base ht",
      U"grondslag", U"base imponible", U"imponibile"};
  static constexpr std::u32string_view kRate[] = {U"satz",     U"steuersatz", U"ust satz", U"mwst satz",
                                                  U"vat rate", U"tax rate",   U"taux",     U"tarief",
                                                  U"tasa",     U"aliquota",   U"taxa"};
  const std::u32string words = normalise_label(header);
  // Before the percent test below, so that "Rabatt %" is a discount and not a tax rate.
  if (says(words, kLineDiscount)) return InvoiceColumn::discount;
  // The sign is looked for in the raw header, since normalising has removed it from the words.
  if (says(words, kRate) || header.find('%') != std::string_view::npos) return InvoiceColumn::tax_rate;
  if (says(words, kQuantity)) return InvoiceColumn::quantity;
  // "Price w/o Tax" and "Prix HT" are a line's amount, not its price per unit.
  if (says(words, kBase)) return InvoiceColumn::tax_base;
  // "Prix unitaire HT" passes through "unitaire"; "Prix HT" names no unit and falls to other,
  // which leaves it open to amount_column as the column of line amounts.
  if (says(words, kUnitPrice) && (!says(words, kBeforeTax) || says(words, kPerUnit))) return InvoiceColumn::unit_price;
  return InvoiceColumn::other;
}

// Takes the label as printed, not normalised, and gives nothing rather than guess between figures.
std::optional<Decimal> printed_rate(std::string_view label) {
  std::optional<Decimal> found;
  for (size_t percent = label.find('%'); percent != std::string_view::npos; percent = label.find('%', percent + 1)) {
    size_t end = percent;
    while (end > 0 && label[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(label[start - 1])) || label[start - 1] == ',' ||
                         label[start - 1] == '.'))
      --start;
    // A sign with no number before it, as in "MwSt in %", is passed over and does not spoil a rate
    // printed elsewhere in the label.
    if (start == end) continue;
    const auto amount = parse_amount(std::string(label.substr(start, end - start)) + "%");
    // A second percentage gives up even if it repeats the first.
    if (!amount || found) return std::nullopt;
    // Raising the scale by 2 divides by 100 without rounding: 5,5 is 55 at scale 1 and becomes 55
    // at scale 3, which is 0.055.
    found = Decimal{amount->value.units, amount->value.scale + 2};
    if (found->scale > max_decimal_scale) return std::nullopt;
  }
  // The count covers the whole label, so "USt. 19 % auf 200,00" has two runs and yields nothing,
  // though it prints one percentage.
  return found && figures_in(label) == 1 ? found : std::nullopt;
}

}  // namespace pallix::engine
