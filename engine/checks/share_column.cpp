/*
 * Judges from a column's header text alone whether its figures are shares of a named whole or
 * equity amounts that merely have "share" in their name. Both tests normalise the header and look
 * for fixed phrases, independently of each other and without seeing the column's figures.
 */
#include "checks/share_column.h"

#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {

// Both a share ("%", "percent", "Anteil", "part") and the whole it is taken of
// must be named: "% change" and "Interest rate %" name no whole.
bool says_share_of_whole(const std::string& header) {
  static constexpr std::u32string_view kShare[] = {U"percent",     U"percentage", U"pourcentage", U"share",
                                                   U"anteil",      U"in prozent", U"porcentaje",  U"percentuale",
                                                   U"percentagem", U"aandeel"};
  // Some of these, such as "net assets", also head plain amount columns; only the share test
  // beside them keeps those from matching.
  static constexpr std::u32string_view kWhole[] = {
      U"of net assets",  U"of total",        U"of the total",    U"of portfolio",     U"of the portfolio",
      U"of fund",        U"of the fund",     U"of total assets", U"actif net",        U"de l actif",
      U"du total",       U"du portefeuille", U"du fonds",        U"des actifs",       U"net assets",
      U"am gesamt",      U"des gesamt",      U"fondsvermögen",   U"am fondsvermögen", U"des fondsvermögens",
      U"van het totaal", U"van het fonds",   U"del total",       U"del totale",       U"del patrimonio",
      U"do total",       U"do patrimônio",   U"do património",   U"activo neto",      U"attivo netto"};
  const std::u32string text = normalise_label(header);
  // The sign is sought in the header as printed, the words in its normalised form: "% of net
  // assets" passes by its sign, "Anteil am Fondsvermögen" by its word.
  const bool share = header.find('%') != std::string::npos || contains_any(text, kShare);
  return share && contains_any(text, kWhole);
}

bool names_share_capital(const std::string& header) {
  static constexpr std::u32string_view kCapital[] = {U"share capital", U"share premium",   U"treasury shares",
                                                     U"own shares",    U"ordinary shares", U"preference shares",
                                                     U"shares issued", U"share based"};
  return contains_any(normalise_label(header), kCapital);
}

}  // namespace pallix::engine
