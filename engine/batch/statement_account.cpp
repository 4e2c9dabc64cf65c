/*
 * Finds the account identifier in a statement's lines and decides whether two identifiers mean the
 * same account. Each line is split into words, and at each word an IBAN is tried first, then a
 * number behind a label, then a bare masked number. Either of the first two ends the search at
 * once, while a bare masked number is held in reserve until the lines run out. Comparison uses the
 * digits field, which the readers fill without spaces or dashes.
 */
#include "batch/statement_account.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace pallix::engine {
namespace {

// Runs of blanks give no empty words. all_of holds for an empty string, so an empty word would
// pass as one more group of an IBAN or account number.
std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool upper_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// ISO 13616: the country and check digits moved to the end, letters as 10..35, mod 97 is 1.
bool iban_checks_out(const std::string& iban) {
  if (iban.size() < 15 || iban.size() > 34) return false;
  const std::string moved = iban.substr(4) + iban.substr(0, 4);
  int rest = 0;
  for (char c : moved) {
    const int v = is_digit(c) ? c - '0' : c - 'A' + 10;
    // A letter's value has two decimal digits, so the remainder shifts by 100 instead of 10.
    // Reducing at each step keeps it small: after a rest of 5, D (13) gives 513 % 97 = 28.
    rest = v >= 10 ? (rest * 100 + v) % 97 : (rest * 10 + v) % 97;
  }
  return rest == 1;
}

// The longest run of words from `at` that spells an IBAN whose check digits hold.
std::optional<StatementAccount> iban_at(const std::vector<std::string>& words, std::size_t at) {
  const std::string& head = words[at];
  if (head.size() < 4 || !std::isupper(static_cast<unsigned char>(head[0])) ||
      !std::isupper(static_cast<unsigned char>(head[1])) || !is_digit(head[2]) || !is_digit(head[3]) ||
      !std::all_of(head.begin(), head.end(), upper_or_digit))
    return std::nullopt;
  std::string compact = head;
  std::string printed = head;
  std::optional<StatementAccount> found;
  for (std::size_t i = at;;) {
    // A hit does not end the loop. A short word after the IBAN, such as EUR, joins the candidate
    // but reaches the result only if the check digits hold again.
    if (iban_checks_out(compact)) found = StatementAccount{printed, compact, false};
    if (++i >= words.size() || words[i].size() > 4 || !std::all_of(words[i].begin(), words[i].end(), upper_or_digit))
      break;
    compact += words[i];
    printed += " " + words[i];
  }
  return found;
}

// "XXXX1234", "****1234", "…1234", "••1234": a mask of at least two marks, then digits.
std::optional<StatementAccount> masked(const std::string& word) {
  static constexpr std::array<std::string_view, 6> kMarks{"X", "x", "*", "\u2026", "\u2022", "\u00b7"};
  std::size_t i = 0;
  int marks = 0;
  for (bool more = true; more;) {
    more = false;
    for (std::string_view mark : kMarks)
      if (word.compare(i, mark.size(), mark) == 0) {
        i += mark.size();
        marks += mark.size() > 1 ? 2 : 1;  // an ellipsis stands for several hidden digits
        more = true;
        break;
      }
  }
  const std::string tail = word.substr(i);
  // X1234 has one mark and is refused, while a single multi-byte mark already counts as two.
  if (marks < 2 || tail.size() < 3 || tail.size() > 6 || !std::all_of(tail.begin(), tail.end(), is_digit))
    return std::nullopt;
  return StatementAccount{word, tail, true};
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The words after a label that names an account number, as the number printed
// ("12345678", "1234 5678", "12-34-5678").
std::optional<StatementAccount> labelled_number(const std::vector<std::string>& words, std::size_t at) {
  static constexpr std::array<std::string_view, 7> kLabels{"account number", "account no", "account no.", "a/c",
                                                           "kontonummer",    "konto-nr.",  "konto"};
  // Zero can mean that no label matched, since a match consumes at least one word.
  std::size_t after = 0;
  for (std::string_view label : kLabels) {
    std::string joined;
    std::size_t i = at;
    // Words are joined until they are as long as the label, so "Account No. 123" misses "account
    // no" and matches the later entry "account no.".
    for (; i < words.size() && joined.size() < label.size(); ++i)
      joined += (joined.empty() ? "" : " ") + lower(words[i]);
    while (!joined.empty() && joined.back() == ':') joined.pop_back();
    if (joined == label) {
      after = i;
      break;
    }
  }
  if (after == 0 || after >= words.size()) return std::nullopt;
  if (auto hidden = masked(words[after])) return hidden;
  std::string digits;
  std::string printed;
  for (std::size_t i = after; i < words.size(); ++i) {
    const std::string& w = words[i];
    // The first word with anything but digits and dashes ends the number: "1234 5678 EUR" gives
    // the digits 12345678.
    if (!std::all_of(w.begin(), w.end(), [](char c) { return is_digit(c) || c == '-'; })) break;
    printed += (printed.empty() ? "" : " ") + w;
    for (char c : w)
      if (is_digit(c)) digits += c;
  }
  if (digits.size() < 6) return std::nullopt;
  return StatementAccount{printed, digits, false};
}

}  // namespace

std::optional<StatementAccount> read_statement_account(const std::vector<std::string>& lines) {
  std::optional<StatementAccount> hidden;
  for (const std::string& line : lines) {
    const auto words = split_words(line);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (auto iban = iban_at(words, i)) return iban;
      if (auto number = labelled_number(words, i)) return number;
      if (!hidden) hidden = masked(words[i]);
    }
  }
  return hidden;
}

bool same_account(const StatementAccount& a, const StatementAccount& b) {
  if (!a.masked && !b.masked) return a.digits == b.digits;
  const std::string& shorter = a.digits.size() <= b.digits.size() ? a.digits : b.digits;
  const std::string& longer = a.digits.size() <= b.digits.size() ? b.digits : a.digits;
  // Shown digits 5678 match 12345678, but 1234 does not. Two masked numbers are compared this way
  // too, so 234 matches 1234.
  return longer.ends_with(shorter);
}

}  // namespace pallix::engine
