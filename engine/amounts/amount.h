// Printed numbers read exactly: a scaled 128-bit integer, never binary floating point.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace pallix::engine {

// value = units / 10^scale. Two Decimals with different scales may be equal
// (1.5 == 1.50); compare them with operator== / <=>, never member-wise.
struct Decimal {
  __int128 units = 0;
  int scale = 0;  // 0 ..= max_decimal_scale

  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
};

inline constexpr int max_decimal_scale = 30;

// Arithmetic that says when it cannot be done exactly: nothing on overflow.
std::optional<Decimal> checked_add(Decimal a, Decimal b);
std::optional<Decimal> checked_sub(Decimal a, Decimal b);
std::optional<Decimal> checked_negate(Decimal a);
std::optional<Decimal> checked_abs(Decimal a);
std::optional<Decimal> checked_mul(Decimal a, long long factor);
// The same value with `scale` decimals; nothing when that would lose digits or overflow.
std::optional<Decimal> rescale(Decimal a, int scale);
// Rounds half away from zero to `decimals` places, as printers of financial
// tables do; nothing when adding places would overflow.
std::optional<Decimal> round_to_decimals(Decimal a, int decimals);
// For spreadsheets only: never use the result to decide whether amounts agree.
double to_double(Decimal a);

enum class DecimalMark { point, comma, unknown };

// How a negative amount was printed, so a computed one is written the same way.
enum class NegativeStyle {
  minus,           // -1 or U+2212 −1
  parentheses,     // (1)
  trailing_minus,  // 1-
  credit,          // 1 CR / 1 DR
  triangle,        // △1 / ▲1
};

struct Amount {
  Decimal value;             // as printed: "12.5%" is 12.5, "(1,234)" is -1234
  int decimals = 0;          // digits printed after the decimal mark
  bool grouped = false;      // printed with thousands separators
  bool parentheses = false;  // negative printed as (1,234)
  bool percent = false;      // a percentage: never summed
  bool dash = false;         // "—", "-", "nil" and the like: zero, printed as a dash
  std::string currency;      // "$", "€", "EUR" ... as printed, or empty
  bool currency_after = false;  // printed after the number ("87,39 €")
  bool negative = false;     // printed as a negative (also true for "(0)")
  NegativeStyle negative_style = NegativeStyle::minus;
  DecimalMark mark = DecimalMark::unknown;  // the decimal mark the reading used
  std::string group_separator;              // as printed: ",", ".", " ", U+00A0, ...
  std::string footnote;                     // a marker that followed the number ("a", "*", "1)"), or empty
};

// What a minus after a figure is: its sign ("1,234-"), or the open end of a
// range ("$15,000–" over "29,999"), which is no amount.
enum class TrailingMinus { sign, range };

// Reads one cell's text as an amount, or nothing when it is not one.
// `mark` is the column's decimal mark when known from other cells; with
// `unknown`, an ambiguous "1,234" / "1.234" is read as grouped thousands.
std::optional<Amount> parse_amount(std::string_view text, DecimalMark mark = DecimalMark::unknown);
// The same, a minus after a figure read as `trailing` says.
std::optional<Amount> parse_amount(std::string_view text, DecimalMark mark, TrailingMinus trailing);

// Collects the evidence of a column's cells ("1.234,56" says comma, "0.5" says
// point, "1,234" alone says little) and decides the column's decimal mark.
class DecimalMarkEvidence {
 public:
  void add(std::string_view cell_text);
  DecimalMark decide() const;

 private:
  int point_votes_ = 0;
  int comma_votes_ = 0;
};

// Collects whether a column prints negatives with a minus after the figure.
// It does when other figures of it do too, beside figures without one, or
// when it marks credits and debits ("CR"/"DR"); a lone figure ending in a
// dash, or a column whose every figure ends in one, holds ranges' open ends.
class TrailingMinusEvidence {
 public:
  void add(std::string_view cell_text);
  TrailingMinus decide() const;

 private:
  int trailing_ = 0;      // figures ending in a minus
  int plain_ = 0;         // figures without one
  int credit_debit_ = 0;  // figures marked CR or DR
};

// How a column prints its numbers; take it from one of the column's amounts.
struct AmountStyle {
  int decimals = 0;
  bool grouped = false;
  DecimalMark mark = DecimalMark::point;
  std::string group_separator = ",";
  NegativeStyle negative_style = NegativeStyle::minus;
  std::string currency;  // written before the number when not empty
  bool currency_after = false;  // ... or after it, a space apart
  bool percent = false;  // written with a trailing "%"
};
AmountStyle style_of(const Amount& printed);

// Writes `value` in `style`, rounding half away from zero to style.decimals.
std::string format_decimal(Decimal value, const AmountStyle& style);

// Plain canonical text ("-1234.50"): for logs, tests and messages.
std::string to_string(Decimal value);

// A header such as "2024", "FY2023" or "2023/24": a year, not an amount.
bool reads_as_year(std::string_view text);

}  // namespace pallix::engine
