// Exact arithmetic on scaled 128-bit integers; every step that could overflow says so.
#include <cmath>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

// 38 is the last exponent whose power of ten fits a signed 128-bit integer; one more
// multiplication would overflow, so larger exponents and negative ones give nothing.
std::optional<__int128> power_of_ten(int exponent) {
  if (exponent < 0 || exponent > 38) return std::nullopt;
  __int128 p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

std::optional<__int128> times_power_of_ten(__int128 units, int exponent) {
  const auto p = power_of_ten(exponent);
  // Zero stays zero at any scale, so it succeeds even when the power itself cannot be represented.
  if (!p) return units == 0 ? std::optional<__int128>(0) : std::nullopt;
  __int128 out = 0;
  if (__builtin_mul_overflow(units, *p, &out)) return std::nullopt;
  return out;
}

}  // namespace

// Changes the scale without changing the value: 1.50 (units 150, scale 2) becomes 15 at scale 1,
// while 1.25 gives nothing there because a digit would be lost. Rounding is left to
// round_to_decimals.
std::optional<Decimal> rescale(Decimal a, int scale) {
  if (scale < 0 || scale > max_decimal_scale) return std::nullopt;
  if (scale >= a.scale) {
    const auto units = times_power_of_ten(a.units, scale - a.scale);
    if (!units) return std::nullopt;
    return Decimal{*units, scale};
  }
  // The exponent is positive here but dereferenced unchecked, so the two scales must lie no more
  // than 38 apart.
  const auto divisor = *power_of_ten(a.scale - scale);
  if (a.units % divisor != 0) return std::nullopt;
  return Decimal{a.units / divisor, scale};
}

// Rounds halves away from zero. Going to a finer scale only pads zeros, which can overflow and
// then gives nothing.
std::optional<Decimal> round_to_decimals(Decimal a, int decimals) {
  if (decimals < 0 || decimals > max_decimal_scale) return std::nullopt;
  if (a.scale <= decimals) return rescale(a, decimals);
  const __int128 divisor = *power_of_ten(a.scale - decimals);
  __int128 q = a.units / divisor;
  const __int128 r = a.units % divisor;  // same sign as units
  // Compares the remainder with what is left of the divisor, since doubling it could overflow.
  // 1.25 to one decimal has q = 12 and r = 5, and 5 >= 10 - 5 makes it 13; -1.25 takes the other
  // branch to -13.
  if (r >= divisor - r) ++q;
  else if (-r >= divisor + r) --q;
  return Decimal{q, decimals};
}

// Works at the finer of the two scales so no digit is dropped: 1.5 + 0.25 becomes 150 + 25 = 175
// at scale 2. Lifting the coarser operand can overflow as well as the sum.
std::optional<Decimal> checked_add(Decimal a, Decimal b) {
  const int scale = std::max(a.scale, b.scale);
  const auto x = rescale(a, scale);
  const auto y = rescale(b, scale);
  if (!x || !y) return std::nullopt;
  __int128 sum = 0;
  if (__builtin_add_overflow(x->units, y->units, &sum)) return std::nullopt;
  return Decimal{sum, scale};
}

std::optional<Decimal> checked_negate(Decimal a) {
  __int128 out = 0;
  // The most negative 128-bit value has no positive counterpart, so negating it gives nothing;
  // checked_sub and checked_abs inherit that.
  if (__builtin_sub_overflow(static_cast<__int128>(0), a.units, &out)) return std::nullopt;
  return Decimal{out, a.scale};
}

std::optional<Decimal> checked_sub(Decimal a, Decimal b) {
  const auto minus_b = checked_negate(b);
  if (!minus_b) return std::nullopt;
  return checked_add(a, *minus_b);
}

std::optional<Decimal> checked_abs(Decimal a) { return a.units < 0 ? checked_negate(a) : std::optional<Decimal>(a); }

// The factor is a whole number, so the scale stays as it was.
std::optional<Decimal> checked_mul(Decimal a, long long factor) {
  __int128 out = 0;
  if (__builtin_mul_overflow(a.units, static_cast<__int128>(factor), &out)) return std::nullopt;
  return Decimal{out, a.scale};
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.scale == b.scale) return a.units <=> b.units;
  // Bring the coarser one to the finer scale; if that overflows, its magnitude
  // exceeds anything representable, so its sign alone decides.
  const bool a_coarser = a.scale < b.scale;
  const Decimal& coarse = a_coarser ? a : b;
  const Decimal& fine = a_coarser ? b : a;
  const auto lifted = times_power_of_ten(coarse.units, fine.scale - coarse.scale);
  std::strong_ordering coarse_vs_fine = std::strong_ordering::equal;
  if (lifted) {
    coarse_vs_fine = *lifted <=> fine.units;
  } else {
    // Units cannot be zero here, because times_power_of_ten never fails for zero.
    coarse_vs_fine = coarse.units > 0 ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  if (a_coarser) return coarse_vs_fine;
  // Comparing zero with an ordering reverses it, turning "b against a" into "a against b".
  return 0 <=> coarse_vs_fine;
}

// Equality is by value, not by representation: 1.5 equals 1.50.
bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

double to_double(Decimal a) {
  // Split so that large integer parts keep their precision before the division.
  const auto divisor = power_of_ten(a.scale).value_or(1);
  const __int128 whole = a.units / divisor;
  const __int128 fraction = a.units % divisor;
  return static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(divisor);
}

std::string to_string(Decimal value) {
  const bool negative = value.units < 0;
  // Work on the magnitude as unsigned so the most negative value prints too.
  unsigned __int128 magnitude = negative
                                    ? static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(value.units)
                                    : static_cast<unsigned __int128>(value.units);
  std::string digits;
  // Runs at least once, so zero prints as "0" rather than as an empty string.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value.scale > 0) {
    if (static_cast<int>(digits.size()) <= value.scale) {
      // Pads until one digit stands before the point: units 5 at scale 2 become "005", then
      // "0.05".
      digits.insert(0, static_cast<size_t>(value.scale) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<size_t>(value.scale), 1, '.');
  }
  return negative ? "-" + digits : digits;
}

}  // namespace pallix::engine
