#include "write/cell_value.h"

#include <charconv>
#include <cstddef>

#include "text/utf8.h"
#include "write/number_format.h"

namespace pallix::engine {
namespace {

// The most significant digits a double carries through a decimal round trip,
// and the most the spreadsheet displays.
constexpr int max_significant_digits = 15;

// The digit a code point stands for in the scripts amounts are printed in:
// ASCII, Arabic-Indic, Extended Arabic-Indic, fullwidth.
int digit_value(char32_t cp) {
  for (char32_t zero : {U'0', U'\u0660', U'\u06F0', U'\uFF10'}) {
    if (cp >= zero && cp <= zero + 9) return static_cast<int>(cp - zero);
  }
  return -1;
}

// "00123" and "0123": a leading zero followed by another digit is a code or
// padding that only text keeps.
bool zero_padded(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const int digit = digit_value(next_code_point(text, i));
    if (digit < 0) continue;
    if (digit != 0) return false;
    return i < text.size() && digit_value(next_code_point(text, i)) >= 0;
  }
  return false;
}

int significant_digits(const std::string& canonical) {
  std::string digits;
  for (char c : canonical) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  const auto last = digits.find_last_not_of('0');
  return static_cast<int>(last - first + 1);
}

}  // namespace

std::optional<double> stored_value(const Amount& amount) {
  Decimal value = amount.value;
  if (amount.percent) value.scale += 2;  // 12.5% is stored as 0.125
  const std::string canonical = to_string(value);
  if (significant_digits(canonical) > max_significant_digits) return std::nullopt;
  // from_chars rounds to the nearest double and never consults the locale.
  double out = 0;
  const auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), out);
  if (error != std::errc() || end != canonical.data() + canonical.size()) return std::nullopt;
  return out;
}

std::optional<NumberCell> number_cell(std::string_view text, DecimalMark column_mark, TrailingMinus trailing) {
  const auto amount = parse_amount(text, column_mark, trailing);
  if (!amount || zero_padded(text)) return std::nullopt;
  const auto value = stored_value(*amount);
  if (!value) return std::nullopt;
  return NumberCell{*value, number_format_for(*amount, text)};
}

std::optional<NumberCell> bracketed_share_cell(std::string_view text, DecimalMark column_mark,
                                               TrailingMinus trailing) {
  auto amount = parse_amount(text, column_mark, trailing);
  if (!amount || !amount->parentheses || zero_padded(text)) return number_cell(text, column_mark, trailing);
  const auto share = checked_abs(amount->value);
  if (!share) return std::nullopt;
  amount->value = *share;
  amount->negative = false;
  amount->parentheses = false;
  amount->negative_style = NegativeStyle::minus;
  const auto value = stored_value(*amount);
  if (!value) return std::nullopt;
  return NumberCell{*value, "(" + number_format_for(*amount, text) + ")"};
}

}  // namespace pallix::engine
