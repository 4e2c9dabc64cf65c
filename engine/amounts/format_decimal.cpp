// Writes a value the way its column prints numbers, so a computed sum can be
// shown beside the printed one.
#include <algorithm>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

// Expects digits without a sign. A separator goes in wherever a multiple of three digits remains,
// so "1234567" gets one before the 2 and one before the 5; the test on i keeps "123" from starting
// with one.
std::string group_digits(const std::string& digits, const std::string& separator) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

AmountStyle style_of(const Amount& printed) {
  AmountStyle style;
  style.decimals = printed.decimals;
  style.grouped = printed.grouped;
  // An undecided mark is written as a point. The default separator below is then the opposite
  // character, so the two cannot be confused.
  style.mark = printed.mark == DecimalMark::comma ? DecimalMark::comma : DecimalMark::point;
  if (!printed.group_separator.empty()) style.group_separator = printed.group_separator;
  else style.group_separator = style.mark == DecimalMark::comma ? "." : ",";
  style.negative_style = printed.parentheses ? NegativeStyle::parentheses : printed.negative_style;
  style.currency = printed.currency;
  style.currency_after = printed.currency_after;
  style.percent = printed.percent;
  return style;
}

std::string format_decimal(Decimal value, const AmountStyle& style) {
  const int decimals = std::clamp(style.decimals, 0, max_decimal_scale);
  // If padding to the wanted decimals overflows, the value is printed with the decimals it already
  // has.
  const Decimal rounded = round_to_decimals(value, decimals).value_or(value);
  // The sign is taken after rounding, so -0.004 at two decimals prints "0.00" without a minus.
  const bool negative = rounded.units < 0;
  std::string plain = to_string(rounded);  // "-1234.50"
  if (negative) plain.erase(0, 1);
  const size_t dot = plain.find('.');
  std::string whole = plain.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : plain.substr(dot + 1);

  std::string digits = style.grouped ? group_digits(whole, style.group_separator) : whole;
  if (!fraction.empty()) digits += (style.mark == DecimalMark::comma ? "," : ".") + fraction;
  const std::string percent = style.percent ? "%" : "";
  const std::string number = digits + percent;

  // Formats again without the currency and appends it, so the sign marks stay with the number:
  // "(12.50) €". Clearing the currency ends the recursion after one step.
  if (style.currency_after && !style.currency.empty()) {
    AmountStyle bare = style;
    bare.currency.clear();
    return format_decimal(value, bare) + " " + style.currency;
  }
  std::string currency;
  if (!style.currency.empty()) {
    // Only the last byte decides: "USD" gets a space before the number, while "$" and signs ending
    // in a multi-byte UTF-8 character do not.
    const bool letters = static_cast<unsigned char>(style.currency.back()) >= 'A' &&
                         static_cast<unsigned char>(style.currency.back()) <= 'z';
    currency = letters ? style.currency + " " : style.currency;
  }
  if (!negative) return currency + number;
  switch (style.negative_style) {
    case NegativeStyle::parentheses:
      // The currency stays outside the brackets, as in "$(12.50)", whereas the plain minus at the
      // end goes before it, as in "-$12.50".
      return currency + "(" + number + ")";
    case NegativeStyle::trailing_minus:
      // "12.5-%": a trailing minus belongs to the digits, as in the columns that print it.
      return currency + digits + "-" + percent;
    case NegativeStyle::credit:
      return currency + number + " CR";
    case NegativeStyle::triangle:
      return currency + "\u25B3" + number;
    case NegativeStyle::minus:
      break;
  }
  return "-" + currency + number;
}

}  // namespace pallix::engine
