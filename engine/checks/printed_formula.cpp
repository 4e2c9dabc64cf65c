#include "checks/printed_formula.h"

#include <algorithm>
#include <optional>

namespace pallix::engine {
namespace {

using Tokens = std::vector<std::string>;

bool is_roman(std::string_view word) {
  static constexpr std::string_view kNumerals[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                                   "VII", "VIII", "IX",  "X",  "XI", "XII"};
  return std::ranges::find(kNumerals, word) != std::end(kNumerals);
}

bool is_letter(std::string_view word) { return word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z'; }

// Brackets, plus, equals and a free-standing minus (or en dash, minus sign)
// become tokens of their own; a hyphen inside a word ("Sous-total") does not.
Tokens tokenise(std::string_view text) {
  std::string spaced;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == ')' || c == '+' || c == '=' || c == ':') {
      spaced += ' ';
      spaced += c;
      spaced += ' ';
    } else if (text.substr(i).starts_with("\u2212") || text.substr(i).starts_with("\u2013")) {
      spaced += " - ";
      i += 2;
    } else {
      spaced += c;
    }
  }
  Tokens tokens;
  size_t start = 0;
  while (start < spaced.size()) {
    const size_t end = std::min(spaced.find(' ', start), spaced.size());
    if (end > start) tokens.emplace_back(spaced.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

bool is_operator(const std::string& token) { return token == "+" || token == "-"; }

// Refs joined by operators, brackets ignored: "(A) - (B)", "I + II", "(A + B + C)".
// Bare letters count only where the formula is set apart by "=".
std::optional<std::vector<FormulaTerm>> read_formula(const Tokens& tokens, size_t from, bool letters) {
  std::vector<FormulaTerm> terms;
  int sign = 1;
  bool want_ref = true;
  for (size_t i = from; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "(" || t == ")") continue;
    if (want_ref) {
      if (is_operator(t) && terms.empty()) {
        sign = t == "-" ? -1 : 1;
        continue;
      }
      const bool in_brackets = i > 0 && tokens[i - 1] == "(";
      if (!(is_roman(t) || (is_letter(t) && (letters || in_brackets)))) return std::nullopt;
      terms.push_back({t, sign});
      want_ref = false;
    } else {
      if (!is_operator(t)) return std::nullopt;
      sign = t == "-" ? -1 : 1;
      want_ref = true;
    }
  }
  if (want_ref || terms.size() < 2) return std::nullopt;
  return terms;
}

// "Actions (A) (1)": footnote numbers after the name are not part of it.
size_t without_footnotes(const Tokens& tokens, size_t end) {
  while (end >= 3 && tokens[end - 1] == ")" && tokens[end - 3] == "(" &&
         std::ranges::all_of(tokens[end - 2], [](char c) { return c >= '0' && c <= '9'; }))
    end -= 3;
  return end;
}

// The name a line gives itself at its end: "(A)", "(IV)", or a bare numeral "II".
std::string trailing_name(const Tokens& tokens, size_t end) {
  end = without_footnotes(tokens, end);
  if (end >= 4 && tokens[end - 1] == ")" && tokens[end - 3] == "(") {
    const std::string& t = tokens[end - 2];
    return is_letter(t) || is_roman(t) ? t : std::string{};
  }
  if (end >= 2 && is_roman(tokens[end - 1])) return tokens[end - 1];
  return {};
}

// Where a formula printed without "=" begins: the earliest token from which
// the rest of the label reads as one.
std::optional<size_t> tail_formula_start(const Tokens& tokens) {
  for (size_t from = 1; from + 2 < tokens.size(); ++from)
    if (read_formula(tokens, from, false)) return from;
  return std::nullopt;
}

}  // namespace

LabelFormula read_label_formula(std::string_view label) {
  LabelFormula out;
  const Tokens tokens = tokenise(label);
  const auto equals = std::ranges::find(tokens, std::string("="));
  if (equals != tokens.end()) {
    const size_t at = static_cast<size_t>(equals - tokens.begin());
    out.name = trailing_name(tokens, at);
    if (auto formula = read_formula(tokens, at + 1, true)) out.formula = std::move(*formula);
    return out;
  }
  if (const auto from = tail_formula_start(tokens)) {
    out.formula = *read_formula(tokens, *from, false);
    return out;
  }
  out.name = trailing_name(tokens, tokens.size());
  return out;
}

}  // namespace pallix::engine
