#include "amounts/amount_repair.h"

#include <algorithm>

namespace pallix::engine {
namespace {

// Cells that must agree before their column vouches for a repair: one other
// cell could share a shape by chance, two printed alike are the column's habit.
constexpr int kMinimumEvidence = 2;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == '.' || c == ','; }

// The letters recognition puts for digits of the same outline.
std::optional<char> digit_for(char c) {
  switch (c) {
    case 'O':
    case 'o':
      return '0';
    case 'l':
    case 'I':
    case '|':
      return '1';
    case 'S':
    case 's':
      return '5';
    default:
      return std::nullopt;
  }
}

// Letters become digits only inside a run of figures that holds a real
// digit: "S00.00" is 500.00, while "Sales" or a lone "O" stay as they are.
std::string letters_as_digits(std::string_view text) {
  std::string out(text);
  std::size_t i = 0;
  while (i < out.size()) {
    auto in_run = [&](char c) { return is_digit(c) || is_separator(c) || digit_for(c); };
    if (!in_run(out[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < out.size() && in_run(out[end])) ++end;
    if (std::any_of(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(end), is_digit)) {
      for (std::size_t k = i; k < end; ++k)
        if (auto d = digit_for(out[k])) out[k] = *d;
    }
    i = end;
  }
  return out;
}

// "12 34.56" is one figure split by the recogniser: a space with figures on
// both sides goes.
std::string without_inner_gaps(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool gap = text[i] == ' ' && !out.empty() && (is_digit(out.back()) || is_separator(out.back())) &&
                     i + 1 < text.size() && (is_digit(text[i + 1]) || is_separator(text[i + 1]));
    if (!gap) out += text[i];
  }
  return out;
}

// A ")" closes nothing when no "(" came before it, and no figure ends in a
// separator or a colon; the marks are taken off the end until the text ends
// in a digit or a closing bracket that closes something.
// Where the column prints negatives in brackets, the ")" may as well close a
// "(" the recogniser lost, and stays.
std::string trimmed_edges(std::string_view text, const AmountColumnEvidence& evidence) {
  std::string out(text);
  while (!out.empty()) {
    const char last = out.back();
    const bool stray_bracket = last == ')' && !evidence.brackets && out.find('(') == std::string::npos;
    if (!(stray_bracket || is_separator(last) || last == ':')) break;
    out.pop_back();
  }
  return out;
}

char mark_char(DecimalMark mark) { return mark == DecimalMark::comma ? ',' : '.'; }

// A plain run of digits in a column whose every amount prints `decimals`
// places lost its decimal mark to the recogniser.
std::optional<std::string> with_lost_mark(std::string_view text, const AmountColumnEvidence& evidence) {
  const auto amount = parse_amount(text, evidence.mark);
  if (!amount || amount->dash || amount->percent || amount->grouped || amount->decimals != 0) return std::nullopt;
  if (!evidence.decimals || *evidence.decimals == 0) return std::nullopt;
  const auto last_digit = text.find_last_of("0123456789");
  std::size_t first_digit = last_digit;
  while (first_digit > 0 && is_digit(text[first_digit - 1])) --first_digit;
  const auto places = static_cast<std::size_t>(*evidence.decimals);
  // A whole part must be left: "56" could as well be a figure the column
  // prints without decimals as a lost "0.56".
  if (last_digit + 1 - first_digit <= places) return std::nullopt;
  std::string out(text);
  out.insert(last_digit + 1 - places, 1, mark_char(evidence.mark));
  return out;
}

bool matches_column(std::string_view text, const AmountColumnEvidence& evidence) {
  const auto amount = parse_amount(text, evidence.mark);
  return amount && !amount->dash && !amount->percent && evidence.decimals && amount->decimals == *evidence.decimals;
}

}  // namespace

AmountColumnEvidence column_evidence(const std::vector<std::string>& cells) {
  AmountColumnEvidence evidence;
  DecimalMarkEvidence marks;
  for (const std::string& cell : cells) marks.add(cell);
  evidence.mark = marks.decide();
  bool decimals_agree = true;
  int point = 0, comma = 0;
  for (const std::string& cell : cells) {
    const auto amount = parse_amount(cell, evidence.mark);
    if (amount && amount->dash) ++evidence.dashes;
    if (!amount || amount->dash || amount->percent) continue;
    ++evidence.amounts;
    evidence.brackets = evidence.brackets || amount->parentheses;
    if (!evidence.decimals) evidence.decimals = amount->decimals;
    decimals_agree = decimals_agree && *evidence.decimals == amount->decimals;
    if (amount->decimals > 0) (amount->mark == DecimalMark::comma ? comma : point) += 1;
  }
  if (!decimals_agree) evidence.decimals.reset();
  // Figures with decimals say which mark they use even when no cell is
  // unambiguous on its own ("12,50" in a column of "12,50"s).
  if (evidence.mark == DecimalMark::unknown && point + comma > 0)
    evidence.mark = comma > point ? DecimalMark::comma : DecimalMark::point;
  return evidence;
}

bool reads_as_column_amount(std::string_view text, const AmountColumnEvidence& evidence) {
  if (!parse_amount(text, evidence.mark)) return false;
  return evidence.amounts < kMinimumEvidence || !with_lost_mark(text, evidence);
}

std::optional<std::string> without_stray_marks(std::string_view text, const AmountColumnEvidence& evidence) {
  if (evidence.amounts < kMinimumEvidence || !evidence.decimals) return std::nullopt;
  std::string trimmed = trimmed_edges(text, evidence);
  if (trimmed == text || !matches_column(trimmed, evidence)) return std::nullopt;
  return trimmed;
}

std::optional<std::string> certain_repair(std::string_view text, const AmountColumnEvidence& evidence) {
  if (evidence.amounts < kMinimumEvidence || !evidence.decimals) return std::nullopt;
  std::string repaired = trimmed_edges(letters_as_digits(text), evidence);
  // Joining pieces is only safe where the decimals mark where the figure
  // ends; in a column of whole numbers "12 34" may as well be two figures.
  if (*evidence.decimals > 0) repaired = without_inner_gaps(repaired);
  if (auto restored = with_lost_mark(repaired, evidence)) repaired = std::move(*restored);
  if (repaired == text || !matches_column(repaired, evidence)) return std::nullopt;
  return repaired;
}

}  // namespace pallix::engine
