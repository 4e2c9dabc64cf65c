#include "write/table_heading.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "amounts/amount.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// How far above a table, in points, a heading is looked for when the line
// directly over it is none: a few lines of a statement's head.
constexpr double heading_reach = 72;
// A heading is a few words; a longer line is running text.
constexpr std::size_t max_heading_words = 12;
// A unit line says little else: "Amounts in thousands of euros".
constexpr std::size_t max_unit_words = 8;
// What follows a label's colon when it is a value, not more of a heading:
// "24 AUG 23", "R87654321012345".
constexpr std::size_t max_value_words = 4;
// Digits of an account, card or phone number; a date has at most eight.
constexpr std::size_t min_number_digits = 9;
// A line ending in a full stop is a sentence once it has this many words and
// its last is a lowercase word; "FACTUUR." or "Forest Laboratories, Inc." is not.
constexpr std::size_t min_sentence_words = 4;
// ... and with this many words whatever its last, which letter-spaced print
// may have cut apart ("gar antier t.").
constexpr std::size_t min_long_sentence_words = 8;

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

bool contains_any(const std::string& text, std::initializer_list<std::string_view> needles) {
  return std::ranges::any_of(needles, [&](std::string_view n) { return text.find(n) != std::string::npos; });
}

std::size_t word_count(std::string_view text) {
  std::size_t words = 0;
  bool in_word = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\t';
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

bool has_letter(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = next_code_point(text, i);
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp >= 0xC0) return true;
  }
  return false;
}

// The line opens with a lowercase letter: cut from the middle of a sentence.
bool starts_lowercase(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text[first] >= 'a' && text[first] <= 'z';
}

bool has_postal_number(std::string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++run;
      continue;
    }
    if (run == 4 || run == 5) return true;
    run = 0;
  }
  return false;
}

bool starts_with_house_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > 0 && i <= 4 && i < text.size() && text[i] == ' ';
}

bool is_address(const std::string& low, std::string_view line) {
  static constexpr std::array<std::string_view, 16> streets = {
      "str.", "straße", "strasse", " street", " st.", " road", " rd.",  "avenue",
      " ave", "rue ",   "camino",  " via ",   "weg ", "platz", "allee", "boulevard"};
  const bool street =
      std::ranges::any_of(streets, [&](std::string_view s) { return low.find(s) != std::string::npos; });
  return street && (has_postal_number(line) || starts_with_house_number(line));
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto start = text.find_first_not_of(" \t", i);
    if (start == std::string_view::npos) break;
    auto end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    i = end;
  }
  return words;
}

bool is_lower_word(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; });
}

// "It also shows your return. See page 3" or "... ist garantiert.": running text.
bool is_sentence(std::string_view line) {
  const auto words = words_of(line);
  for (std::size_t w = 0; w + 1 < words.size(); ++w) {
    const std::string_view word = words[w];
    const char next = words[w + 1].front();
    if (word.size() > 1 && word.back() == '.' && is_lower_word(word.substr(0, word.size() - 1)) && next >= 'A' &&
        next <= 'Z')
      return true;
  }
  if (words.size() < min_sentence_words) return false;
  const std::string_view last = words.back();
  if (last.back() != '.') return false;
  // A long lowercase word before the stop ends a sentence; "Inc." and "Ltd." do not.
  return words.size() >= min_long_sentence_words || (last.size() > 4 && is_lower_word(last.substr(0, last.size() - 1)));
}

// "Leergutwert: 46,50", "PAYMENT DUE DATE : 24 AUG 23": a label and its value.
bool is_labelled_value(std::string_view line) {
  const auto colon = line.rfind(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view value = line.substr(colon + 1);
  // "Arrests by Race: 2009" names a year, not a value.
  bool has_figure = false;
  for (std::string_view word : words_of(value)) {
    if (!reads_as_year(word) && std::ranges::any_of(word, [](char c) { return c >= '0' && c <= '9'; }))
      has_figure = true;
  }
  const std::size_t words = word_count(value);
  return has_figure && words > 0 && words <= max_value_words;
}

// "Totaal € 717,97": a line that ends in a sum of money is a figure, not a name.
bool ends_in_money(std::string_view line) {
  const auto words = words_of(line);
  if (words.size() < 2) return false;
  const auto amount = parse_amount(words.back());
  if (!amount || amount->decimals != 2) return false;
  const std::string_view before = words[words.size() - 2];
  const bool currency_sign = std::ranges::none_of(
      before, [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); });
  const bool currency_code =
      before.size() == 3 && std::ranges::all_of(before, [](char c) { return c >= 'A' && c <= 'Z'; });
  return !amount->currency.empty() || currency_sign || currency_code || before.ends_with(':');
}

// "5488-2926-6730-9473", "DE-BW-006-987654321054": a card, account or phone
// number stands for a person or an account, never for a table.
bool carries_account_number(std::string_view line) {
  const auto words = words_of(line);
  for (std::string_view word : words) {
    std::size_t digits = 0;
    bool only_digits = true;
    for (char c : word) {
      if (c >= '0' && c <= '9') ++digits;
      else if (c != '-') only_digits = false;
    }
    if (digits >= min_number_digits && (only_digits || words.size() == 1)) return true;
  }
  return false;
}

// "Table 2: Crime Statistics ... : 2005-08": a numbered caption names its table
// whatever follows the number.
bool is_caption(const std::string& low) {
  for (std::string_view word : {"table ", "tabelle ", "tableau ", "tabla ", "figure ", "schedule ", "exhibit "}) {
    if (low.starts_with(word) && low.size() > word.size() && low[word.size()] >= '0' && low[word.size()] <= '9')
      return true;
    if (low.starts_with(word) && low.size() > word.size() + 1 && low[word.size() + 1] >= '0' &&
        low[word.size() + 1] <= '9')
      return true;  // "Table A4-12."
  }
  return false;
}

bool is_party_label(const std::string& low) {
  for (std::string_view label : {"bill to", "billed to", "ship to", "shipped to", "sold to", "invoice to", "deliver to",
                                 "remit to", "rechnungsadresse", "lieferadresse", "rechnung an",
                                 "adresse de facturation", "adresse de livraison", "factur\xC3\xA9 \xC3\xA0"}) {
    if (low.starts_with(label)) return true;
  }
  return false;
}

}  // namespace

bool is_unit_line(std::string_view line) {
  if (word_count(line) > max_unit_words) return false;
  const std::string low = lowered(line);
  return contains_any(low, {"thousand",
                            "million",
                            "billion",
                            "milliers",
                            "tausend",
                            "in tsd",
                            "in teur",
                            "in mio",
                            "in keur",
                            "in $000",
                            "in \xE2\x82\xAC"
                            "000",
                            "in 000",
                            "in 1000 ",
                            "in 1,000 ",
                            "in 1.000 ",
                            "(000)",
                            "'000",
                            "\xE2\x80\x99"
                            "000",
                            "amounts in",
                            "expressed in",
                            "figures in",
                            "betr\xC3\xA4ge in",
                            "angaben in",
                            "montants en",
                            "\xE5\x8D\x98\xE4\xBD\x8D",                  // 単位, "unit"
                            "\xE5\x8D\x83\xE5\x86\x86",                  // 千円, thousand yen
                            "\xE7\x99\xBE\xE4\xB8\x87\xE5\x86\x86",      // 百万円, million yen
                            "\xD7\x91\xD7\x90\xD7\x9C\xD7\xA4\xD7\x99",  // באלפי, in thousands of
                            "\xD7\x91\xD7\x9E\xD7\x99\xD7\x9C\xD7\x99\xD7\x95\xD7\xA0\xD7\x99"});  // במיליוני
}

bool is_no_heading(std::string_view line) {
  const std::string low = lowered(line);
  if (!has_letter(line) || starts_lowercase(line) || is_party_label(low) || is_address(low, line)) return true;
  if (is_caption(low)) return false;
  return is_sentence(line) || is_labelled_value(line) || ends_in_money(line) || carries_account_number(line);
}

std::string title_with_unit(const TableHeading& heading) {
  if (heading.unit.empty()) return heading.title;
  if (heading.title.empty()) return heading.unit;
  if (heading.unit.starts_with('(')) return heading.title + " " + heading.unit;
  return heading.title + " (" + heading.unit + ")";
}

TableHeading heading_of(const Table& table, const std::vector<TextLine>& text) {
  TableHeading heading;
  if (is_unit_line(table.title)) heading.unit = table.title;
  else if (!table.title.empty() && !is_no_heading(table.title)) heading.title = table.title;
  // A unit printed a little above the table; and when the line over the table
  // was its unit, the heading above that. Over an address or a party label
  // stand more of the same (a name, a company), so those tables stay unnamed.
  const bool heading_above = !table.title.empty() && heading.unit == table.title;
  const TextLine* best = nullptr;
  for (const TextLine& line : text) {
    if (line.page != table.page || line.box.empty() || table.box.empty()) continue;
    const double gap = table.box.y0 - line.box.y1;
    if (gap < -1 || gap > heading_reach) continue;
    if (is_unit_line(line.text)) {
      if (heading.unit.empty()) heading.unit = line.text;
      continue;
    }
    if (!heading_above || is_no_heading(line.text) || word_count(line.text) > max_heading_words) continue;
    if (line.text.ends_with(',') || line.text.ends_with('.')) continue;  // running text
    if (best == nullptr || line.box.y1 > best->box.y1) best = &line;
  }
  if (best != nullptr) heading.title = best->text;
  return heading;
}

}  // namespace pallix::engine
