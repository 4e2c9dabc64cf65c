#include "write/table_heading.h"

#include <algorithm>
#include <array>
#include <string_view>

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
                            "(000)",
                            "'000",
                            "\xE2\x80\x99"
                            "000",
                            "amounts in",
                            "expressed in",
                            "figures in",
                            "betr\xC3\xA4ge in",
                            "angaben in",
                            "montants en"});
}

bool is_no_heading(std::string_view line) {
  const std::string low = lowered(line);
  return !has_letter(line) || starts_lowercase(line) || is_party_label(low) || is_address(low, line);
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
