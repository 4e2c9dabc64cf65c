// Numbers: the grammar's faults where the reference reader reports them, and
// the value kept exact as an integer or correctly rounded as a double.
#include <charconv>
#include <climits>
#include <cstdint>
#include <limits>
#include <system_error>

#include "cursor.h"

namespace pallix::json::detail {

namespace {

bool is_digit(int c) { return static_cast<unsigned>(c - '0') < 10; }

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Adds the decimal digits [first, last) to `value`; false when the result
// does not fit 64 bits. Nineteen digits always fit and are added unchecked.
bool digits_value(const char* first, const char* last, std::uint64_t& value) {
  if (last - first <= 19 && value == 0) {
    for (; first < last; ++first) value = value * 10 + static_cast<std::uint64_t>(*first - '0');
    return true;
  }
  for (; first < last; ++first) {
    auto digit = static_cast<std::uint64_t>(*first - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

// Whether the digits of the mantissa in [first, last) (sign, point and
// exponent excluded) put the number above 1: tells an overflow from an
// underflow when the conversion reports the value out of range.
bool magnitude_is_large(const char* first, const char* last, long long exponent) {
  if (*first == '-') ++first;
  long long int_digits = 0;
  const char* p = first;
  while (p < last && is_digit(*p)) ++p;
  if (!(p - first == 1 && *first == '0')) int_digits = p - first;
  long long leading_zeros = 0;
  if (int_digits == 0 && p < last && *p == '.') {
    ++p;
    while (p < last && *p == '0') ++p, ++leading_zeros;
  }
  long long magnitude = int_digits > 0 ? int_digits : -leading_zeros;
  return magnitude + exponent > 0;
}

}  // namespace

bool Cursor::number(Number& out) {
  // A local copy of the position: the compiler keeps it in a register, which
  // it cannot do for the member while bytes of the text are being read.
  const char* p = p_;
  const char* const end = end_;
  auto fail_at = [&](const char* at, Fault fault) {
    p_ = at;
    return fail(fault);
  };
  auto fail_before = [&](const char* at, Fault fault) {
    p_ = at;
    return fail_ahead(fault);
  };

  const char* start = p;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end) return fail_at(p, Fault::eof_value);
  const char* int_begin = p;
  char first = *p++;
  // The digits are gathered on the way; the value is only used when there
  // are at most 19 of them, which cannot overflow 64 bits.
  std::uint64_t mantissa = static_cast<std::uint64_t>(first - '0');
  if (first == '0') {
    if (p < end && is_digit(*p)) return fail_before(p, Fault::invalid_number);
  } else if (first >= '1' && first <= '9') {
    while (p < end && is_digit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
  } else {
    return fail_at(p, Fault::invalid_number);
  }
  const char* int_end = p;

  const char* frac_begin = p;
  const char* frac_end = p;
  bool has_fraction = false;
  if (p < end && *p == '.') {
    has_fraction = true;
    ++p;
    if (p == end) return fail_before(p, Fault::eof_value);
    if (!is_digit(*p)) return fail_before(p, Fault::invalid_number);
    frac_begin = p;
    while (p < end && is_digit(*p)) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
    frac_end = p;
  }

  long long exponent = 0;
  bool has_exponent = false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    has_exponent = true;
    ++p;
    bool positive_exponent = true;
    if (p < end && (*p == '+' || *p == '-')) positive_exponent = *p++ == '+';
    if (p == end) return fail_at(p, Fault::eof_value);
    char c = *p++;
    if (!is_digit(c)) return fail_at(p, Fault::invalid_number);
    int exp = c - '0';
    while (p < end && is_digit(*p)) {
      int digit = *p++ - '0';
      if (exp > (INT_MAX - digit) / 10) {
        // An exponent beyond 32 bits: infinity is refused, anything else is zero.
        bool nonzero = false;
        for (const char* q = int_begin; q < frac_end; ++q) nonzero = nonzero || (*q >= '1' && *q <= '9');
        if (nonzero && positive_exponent) return fail_at(p, Fault::number_out_of_range);
        while (p < end && is_digit(*p)) ++p;
        p_ = p;
        out.kind = Number::Kind::floating;
        out.d = negative ? -0.0 : 0.0;
        return true;
      }
      exp = exp * 10 + digit;
    }
    exponent = positive_exponent ? exp : -static_cast<long long>(exp);
  }
  p_ = p;

  const auto int_digits = static_cast<std::size_t>(int_end - int_begin);
  const auto frac_digits = static_cast<std::size_t>(frac_end - frac_begin);
  if (!has_fraction && !has_exponent) {
    std::uint64_t magnitude = mantissa;
    if (int_digits > 19) {
      magnitude = 0;
      if (!digits_value(int_begin, int_end, magnitude)) return float_from_text(start, negative, 0, out);
    }
    if (!negative) {
      out.kind = Number::Kind::unsigned_integer;
      out.u = magnitude;
      return true;
    }
    constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
    if (magnitude != 0 && magnitude <= kMinMagnitude) {
      out.kind = Number::Kind::signed_integer;
      out.i =
          magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
      return true;
    }
    // -0 and negatives beyond 64 bits are read as doubles.
    out.kind = Number::Kind::floating;
    out.d = -static_cast<double>(magnitude);
    return true;
  }

  // Both operands exact below 2^53 and 10^22, so the one rounding of the
  // multiplication or division is the correct rounding of the decimal.
  if (int_digits + frac_digits <= 19) {
    long long scale = exponent - static_cast<long long>(frac_digits);
    if (mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      double d = static_cast<double>(mantissa);
      d = scale < 0 ? d / kPow10[-scale] : d * kPow10[scale];
      out.kind = Number::Kind::floating;
      out.d = negative ? -d : d;
      return true;
    }
  }
  return float_from_text(start, negative, exponent, out);
}

bool Cursor::float_from_text(const char* start, bool negative, long long exponent, Number& out) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(start, p_, d);
  if (ec == std::errc::result_out_of_range) {
    if (magnitude_is_large(start, p_, exponent)) return fail(Fault::number_out_of_range);
    d = negative ? -0.0 : 0.0;
  } else if (ec != std::errc() || ptr != p_) {
    return fail(Fault::invalid_number);
  }
  out.kind = Number::Kind::floating;
  out.d = d;
  return true;
}

bool Cursor::skip_number() {
  if (peek() == '-') ++p_;
  if (p_ == end_) return fail(Fault::invalid_number);
  char first = *p_++;
  if (first == '0') {
    if (is_digit(peek())) return fail_ahead(Fault::invalid_number);
  } else if (first >= '1' && first <= '9') {
    while (p_ < end_ && is_digit(*p_)) ++p_;
  } else {
    return fail(Fault::invalid_number);
  }
  if (peek() == '.') {
    ++p_;
    if (!is_digit(peek())) return fail_ahead(Fault::invalid_number);
    while (p_ < end_ && is_digit(*p_)) ++p_;
  }
  if (peek() == 'e' || peek() == 'E') {
    ++p_;
    if (peek() == '+' || peek() == '-') ++p_;
    if (p_ == end_) return fail(Fault::invalid_number);
    if (!is_digit(*p_++)) return fail(Fault::invalid_number);
    while (p_ < end_ && is_digit(*p_)) ++p_;
  }
  return true;
}

}  // namespace pallix::json::detail
