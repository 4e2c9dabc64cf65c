// Printed numbers read exactly: a scaled 128-bit integer, never binary floating point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pallix::engine {

// value = units / 10^scale
struct Decimal {
  __int128 units = 0;
  int scale = 0;
};

enum class DecimalMark { point, comma, unknown };

struct Amount {
  Decimal value;
  int decimals = 0;          // digits printed after the decimal mark
  bool grouped = false;      // printed with thousands separators
  bool parentheses = false;  // negative printed as (1,234)
  bool percent = false;      // a percentage: never summed
  bool dash = false;         // "—", "-", "nil" and the like: zero, printed as a dash
  std::string currency;      // "$", "€", "EUR" ... as printed, or empty
};

// Reads one cell's text as an amount, or nothing when it is not one.
// `mark` is the column's decimal mark when known from other cells.
std::optional<Amount> parse_amount(std::string_view text, DecimalMark mark = DecimalMark::unknown);

}  // namespace pallix::engine
