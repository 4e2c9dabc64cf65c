/*
 * Picks a statement's number out of text lines and lists the numbers skipped between two
 * statements. Each line is cut into words at whitespace; a heading word opens the search, and the
 * first word close behind it that parses as number and year ends the search for all lines.
 */
#include "batch/statement_number.h"

#include <array>
#include <cctype>
#include <sstream>
#include <string_view>

namespace pallix::engine {
namespace {

std::string plain(std::string word) {
  while (!word.empty() && (word.back() == ':' || word.back() == '.')) word.pop_back();
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

bool names_a_number(const std::string& word) {
  static constexpr std::array<std::string_view, 8> kWords{"kontoauszug", "auszug", "auszugsnummer", "statement",
                                                          "nr",          "no",     "number",        "relevé"};
  for (std::string_view w : kWords)
    if (plain(word) == w) return true;
  return false;
}

// "3/2024": a number of one to three digits, a slash, a year.
std::optional<StatementNumber> number_of_year(const std::string& word) {
  const auto slash = word.find('/');
  // Requires exactly four characters after the slash: in "3/2024" the slash is at 1 and the size
  // is 6. "2024/3" fails, and so does "3/2024," with its comma. The short lengths also keep
  // std::stoi below from overflowing.
  if (slash == std::string::npos || slash == 0 || slash > 3 || word.size() != slash + 5) return std::nullopt;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (i != slash && !std::isdigit(static_cast<unsigned char>(word[i]))) return std::nullopt;
  const StatementNumber n{std::stoi(word.substr(slash + 1)), std::stoi(word.substr(0, slash))};
  if (n.number == 0) return std::nullopt;
  return n;
}

}  // namespace

std::optional<StatementNumber> read_statement_number(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!names_a_number(words[i])) continue;
      // Two words of reach let "Statement no. 3/2024" match from "Statement" itself, past "no.".
      for (std::size_t j = i + 1; j < words.size() && j <= i + 2; ++j)
        if (auto n = number_of_year(words[j])) return n;
    }
  }
  return std::nullopt;
}

std::vector<std::string> missing_numbers(const StatementNumber& earlier, const StatementNumber& later) {
  std::vector<std::string> missing;
  if (earlier.year != later.year) return missing;
  // 3/2024 and 6/2024 give 4/2024 and 5/2024; neighbours, equal numbers or a reversed pair give
  // nothing.
  for (int n = earlier.number + 1; n < later.number; ++n)
    missing.push_back(std::to_string(n) + "/" + std::to_string(later.year));
  return missing;
}

}  // namespace pallix::engine
