/*
 * Decides from the column heads alone whether prices are for a pack or a count instead of one
 * piece. Each head is tried against a list of pack words, and a head read as the unit price is
 * also searched for a number. The first column that qualifies settles the answer, and without one
 * it is false.
 */
#include "checks/price_unit.h"

#include <cctype>
#include <string_view>

#include "checks/invoice_words.h"
#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

// These are matched as whole words, which is what lets the list hold very short entries: "pe" is
// found in "preis pe" but not in "per".
constexpr std::u32string_view kPackColumn[] = {U"pe",
                                               U"preiseinheit",
                                               U"preiseinh",
                                               U"ve",
                                               U"verpackungseinheit",
                                               U"packungsgröße",
                                               U"packungsgrösse",
                                               U"pack size",
                                               U"pack",
                                               U"packs",
                                               U"unité de prix",
                                               U"unite de prix",
                                               U"colisage",
                                               U"conditionnement",
                                               U"faktor",
                                               U"factor",
                                               U"prijseenheid",
                                               U"verpakkingseenheid",
                                               U"unidad de precio",
                                               U"unità di prezzo",
                                               U"unidade de preço"};

// A count in a price head other than one: "Preis/100", "per 1000 pcs".
bool names_a_count(std::string_view header) {
  for (size_t i = 0; i < header.size(); ++i) {
    // The cast is needed because std::isdigit is undefined for negative values, which the bytes of
    // letters such as "ö" have where char is signed.
    if (!std::isdigit(static_cast<unsigned char>(header[i]))) continue;
    size_t end = i;
    while (end < header.size() && std::isdigit(static_cast<unsigned char>(header[end]))) ++end;
    // A run of zeros or a lone "1" names no count and the scan goes on after it: "per 1" gives
    // false, "per 100" true.
    if (header.substr(i, end - i).find_first_not_of('0') != std::string_view::npos && header.substr(i, end - i) != "1")
      return true;
    i = end;
  }
  return false;
}

}  // namespace

bool prices_per_pack(const std::vector<ColumnInfo>& columns) {
  for (const ColumnInfo& column : columns) {
    if (contains_any(normalise_label(column.header), kPackColumn)) return true;
    if (read_invoice_column(column.header) == InvoiceColumn::unit_price && names_a_count(column.header)) return true;
  }
  return false;
}

}  // namespace pallix::engine
