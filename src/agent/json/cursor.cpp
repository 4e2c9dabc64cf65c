/*
 * Moves through JSON text, decoding strings and numbers or skipping whole values, and stops at the
 * first fault. The methods share the position p_, the limit end_ and the recorded fault, and a
 * false result lets a caller pass the failure straight up. An object is read with next_key,
 * string, colon and then the value, until more comes back false and end_object takes the brace;
 * next_element and end_array serve arrays the same way. The skip methods check syntax without
 * building a value, so they let through some text that the decoding methods refuse. The line and
 * column are worked out in error() from the stored offset.
 */
#include "agent/json/cursor.h"
#include "agent/json/plain_run.h"

#include <array>
#include <charconv>
#include <climits>
#include <limits>
#include <system_error>

namespace pallix::json::detail {

namespace {

// Takes an int so that a negative end-of-text result can be passed in; it simply counts as no
// digit.
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Bytes that end a plain run inside a string: the quote, the backslash,
// control characters, and the first byte of every non-ASCII character (which
// is checked for UTF-8 on the way).
constexpr auto kStringStop = [] {
  // Lookups must go through unsigned char: a signed char above 0x7F would be a negative index
  // outside the 256 entries.
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  for (int c = 0x80; c < 0x100; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

// Same without the non-ASCII bytes: skipped strings are not checked for UTF-8.
constexpr auto kSkipStop = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

// Value of a hex digit in either case, or -1. The fill with -1 is needed because 0 is itself a
// valid digit value.
constexpr auto kHex = [] {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<std::int8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<std::int8_t>(c - 'A' + 10);
  return t;
}();

// Indexed by the exponent. 1e22 is the last power of ten that a double holds exactly, and the
// check of scale against 22 in number() keeps the index inside the table.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Length of the well-formed UTF-8 character at p (p < end, *p >= 0x80), or 0.
std::size_t utf8_length(const unsigned char* p, const unsigned char* end) {
  // The lead byte fixes the length. 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only
  // start overlong forms, and 0xF5 upwards would pass U+10FFFF, so these fall through to 0.
  unsigned char b0 = p[0];
  // Tests the bound before reading, so a character cut off by the end of the text, such as E2 82
  // without its third byte, gives 0 and not a read past the end.
  auto cont = [&](std::size_t i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    // Two bytes reach up to U+07FF, so a three-byte form below U+0800 is refused; after E0 the
    // second byte therefore starts at A0.
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;   // overlong
    if (b0 == 0xED && p[1] >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (b0 == 0xF0 && p[1] < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

// Expects a code point up to U+10FFFF that is not a surrogate and checks neither; escape() sorts
// out surrogates before calling.
void append_utf8(std::uint32_t cp, std::string& out) {
  char buf[4];
  std::size_t n;
  if (cp < 0x80) {
    buf[0] = static_cast<char>(cp);
    n = 1;
  } else if (cp < 0x800) {
    buf[0] = static_cast<char>(0xC0 | (cp >> 6));
    buf[1] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 2;
  } else if (cp < 0x10000) {
    // U+20AC, for example, gives E2 from its top four bits, 82 from the middle six and AC from the
    // low six.
    buf[0] = static_cast<char>(0xE0 | (cp >> 12));
    buf[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    buf[2] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 3;
  } else {
    buf[0] = static_cast<char>(0xF0 | (cp >> 18));
    buf[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    buf[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    buf[3] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 4;
  }
  out.append(buf, n);
}

// Adds the decimal digits [first, last) to `value`; false when the result
// does not fit 64 bits. Nineteen digits always fit and are added unchecked.
bool digits_value(const char* first, const char* last, std::uint64_t& value) {
  // The test for zero belongs to the bound: nineteen nines stay below 2^64, but not when added
  // after digits already in value.
  if (last - first <= 19 && value == 0) {
    for (; first < last; ++first) value = value * 10 + static_cast<std::uint64_t>(*first - '0');
    return true;
  }
  for (; first < last; ++first) {
    auto digit = static_cast<std::uint64_t>(*first - '0');
    // The limit is rearranged so that the test itself cannot overflow. With 1844674407370955161
    // read so far, a 5 gives exactly the maximum and passes, while a 6 is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

// Whether the digits of the mantissa in [first, last) (sign, point and
// exponent excluded) put the number above 1: tells an overflow from an
// underflow when the conversion reports the value out of range.
bool magnitude_is_large(const char* first, const char* last, long long exponent) {
  // The text handed in by float_from_text still has its sign.
  if (*first == '-') ++first;
  long long int_digits = 0;
  const char* p = first;
  while (p < last && is_digit(*p)) ++p;
  // A lone 0 before the point adds no magnitude, so int_digits stays 0 and the zeros after the
  // point are counted instead.
  if (!(p - first == 1 && *first == '0')) int_digits = p - first;
  long long leading_zeros = 0;
  if (int_digits == 0 && p < last && *p == '.') {
    ++p;
    while (p < last && *p == '0') ++p, ++leading_zeros;
  }
  // Roughly the decimal exponent of the number: 123e400 gives 3 + 400, an overflow, and 0.001e-400
  // gives -2 - 400, an underflow. Exactness near 1 does not matter, as values there are never out
  // of range.
  long long magnitude = int_digits > 0 ? int_digits : -leading_zeros;
  return magnitude + exponent > 0;
}

}  // namespace

// The switch has no default, so compilers that warn about unhandled enumerators can point at a new
// Fault that lacks a text. The return at the end covers a value outside the list.
std::string_view fault_text(Fault fault) {
  switch (fault) {
    case Fault::eof_list: return "EOF while parsing a list";
    case Fault::eof_object: return "EOF while parsing an object";
    case Fault::eof_string: return "EOF while parsing a string";
    case Fault::eof_value: return "EOF while parsing a value";
    case Fault::expected_colon: return "expected `:`";
    case Fault::expected_list_comma_or_end: return "expected `,` or `]`";
    case Fault::expected_object_comma_or_end: return "expected `,` or `}`";
    case Fault::expected_ident: return "expected ident";
    case Fault::expected_value: return "expected value";
    case Fault::invalid_escape: return "invalid escape";
    case Fault::invalid_number: return "invalid number";
    case Fault::number_out_of_range: return "number out of range";
    case Fault::invalid_code_point: return "invalid unicode code point";
    case Fault::control_character:
      return "control character (\\u0000-\\u001F) found while parsing a string";
    case Fault::key_must_be_string: return "key must be a string";
    case Fault::lone_leading_surrogate: return "lone leading surrogate in hex escape";
    case Fault::trailing_comma: return "trailing comma";
    case Fault::trailing_characters: return "trailing characters";
    case Fault::unexpected_end_of_hex_escape: return "unexpected end of hex escape";
    case Fault::recursion_limit: return "recursion limit exceeded";
  }
  return "invalid input";
}

// Keeps the first fault: later calls change neither message nor offset, so callers may fail again
// while unwinding. The result is false in both cases, which allows a fault to be recorded and
// returned in one statement.
bool Cursor::record(std::string_view message, std::size_t at) {
  if (!failed_) {
    failed_ = true;
    message_ = message;
    error_offset_ = at;
  }
  return false;
}

// Scans the text from its beginning up to the offset, so the cost of counting lines is paid when a
// fault is reported and not while parsing.
ParseError Cursor::error() const {
  ParseError e;
  e.message = message_;
  e.line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < error_offset_; ++i) {
    if (begin_[i] == '\n') {
      ++e.line;
      line_start = i + 1;
    }
  }
  e.column = error_offset_ - line_start;
  return e;
}

// Matches what is left of a literal after its first letter, which the caller has consumed. Text
// that ends too early, like tru, is an end-of-input fault; a wrong byte, as in trux, is
// expected_ident and is itself consumed.
bool Cursor::ident(std::string_view rest) {
  for (char expected : rest) {
    if (p_ == end_) return fail(Fault::eof_value);
    if (*p_++ != expected) return fail(Fault::expected_ident);
  }
  return true;
}

bool Cursor::hex4(std::uint16_t& out) {
  // Checked once up front so the loop can read four bytes freely. Too few bytes count as the
  // string running out, even if a closing quote is among them, and the position moves to the end
  // of the text.
  if (end_ - p_ < 4) {
    p_ = end_;
    return fail(Fault::eof_string);
  }
  unsigned n = 0;
  for (int k = 0; k < 4; ++k) {
    int v = kHex[static_cast<unsigned char>(*p_++)];
    if (v < 0) return fail(Fault::invalid_escape);
    n = (n << 4) | static_cast<unsigned>(v);
  }
  out = static_cast<std::uint16_t>(n);
  return true;
}

// Decodes one escape, starting just after its backslash, and appends the result as UTF-8. On a
// fault nothing is appended, but the position has moved over the bytes looked at.
bool Cursor::escape(std::string& out) {
  if (p_ == end_) return fail(Fault::eof_string);
  switch (*p_++) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return fail(Fault::invalid_escape);
  }
  std::uint16_t n1;
  if (!hex4(n1)) return false;
  // A trailing surrogate in first place is refused here, so what passes the next test is an
  // ordinary character and what remains is a leading surrogate.
  if (n1 >= 0xDC00 && n1 <= 0xDFFF) return fail(Fault::lone_leading_surrogate);
  if (n1 < 0xD800 || n1 > 0xDBFF) {
    append_utf8(n1, out);
    return true;
  }
  // A leading surrogate must be followed at once by the escape of a trailing one.
  for (char expected : {'\\', 'u'}) {
    if (p_ == end_) return fail(Fault::eof_string);
    if (*p_++ != expected) return fail(Fault::unexpected_end_of_hex_escape);
  }
  std::uint16_t n2;
  if (!hex4(n2)) return false;
  // The second half has to be a trailing surrogate, or the subtraction below would wrap around.
  if (n2 < 0xDC00 || n2 > 0xDFFF) return fail(Fault::lone_leading_surrogate);
  append_utf8(((static_cast<std::uint32_t>(n1) - 0xD800) << 10 | (n2 - 0xDC00u)) + 0x10000, out);
  return true;
}

// Starts just after the opening quote and ends just after the closing one. Text is appended to out
// without clearing it, and on a fault out may hold part of the string.
bool Cursor::string(std::string& out) {
  bool bad_utf8 = false;
  const char* p = p_;
  const char* const end = end_;
  const char* run = p;
  for (;;) {
    // The table loop that follows has the last word on where the run stops, wherever skip_plain
    // leaves off.
    p = detail::skip_plain<true>(p, end);
    while (p < end && !kStringStop[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) {
      p_ = p;
      return fail(Fault::eof_string);
    }
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"') {
      out.append(run, static_cast<std::size_t>(p - run));
      p_ = p + 1;
      // Reported only once the string is complete: faults inside it come first.
      if (bad_utf8) return fail(Fault::invalid_code_point);
      return true;
    }
    if (c == '\\') {
      // Plain bytes are copied a whole run at a time. The run is written out before the escape so
      // that the decoded character lands after it.
      out.append(run, static_cast<std::size_t>(p - run));
      p_ = p + 1;
      // escape() works on the member, so p_ is set before the call and the local position and the
      // start of the run are taken from it afterwards.
      if (!escape(out)) return false;
      p = p_;
      run = p;
    } else if (c < 0x20) {
      // The position goes past the control character here, whereas skip_string stays in front of
      // it.
      p_ = p + 1;
      return fail(Fault::control_character);
    } else {
      std::size_t n = utf8_length(reinterpret_cast<const unsigned char*>(p),
                                  reinterpret_cast<const unsigned char*>(end));
      if (n == 0) {
        // Scanning goes on one byte further, so that an unterminated string or a bad escape later
        // on is still the fault reported.
        bad_utf8 = true;
        n = 1;
      }
      p += n;
    }
  }
}

bool Cursor::skip_escape() {
  if (p_ == end_) return fail(Fault::eof_string);
  switch (*p_++) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
      return true;
    case 'u': {
      std::uint16_t ignored;
      return hex4(ignored);
    }
    default:
      return fail(Fault::invalid_escape);
  }
}

// Finds the closing quote, starting after the opening one. Escapes have to be parsed even though
// their value is dropped, because the quote in \" does not end the string.
bool Cursor::skip_string() {
  for (;;) {
    p_ = detail::skip_plain<false>(p_, end_);
    while (p_ < end_ && !kSkipStop[static_cast<unsigned char>(*p_)]) ++p_;
    if (p_ == end_) return fail(Fault::eof_string);
    char c = *p_;
    if (c == '"') {
      ++p_;
      return true;
    }
    if (c != '\\') return fail(Fault::control_character);  // placed before the byte
    ++p_;
    if (!skip_escape()) return false;
  }
}

// Reads the first byte without a bounds check, so the caller must have seen that one is there. The
// syntax is checked first while the parts are marked; then plain integers, short decimals and the
// rest take separate ways to a value.
bool Cursor::number(Number& out) {
  // A local copy of the position: the compiler keeps it in a register, which
  // it cannot do for the member while bytes of the text are being read.
  const char* p = p_;
  const char* const end = end_;
  // Both lambdas store the local position in p_ before reporting. A fault raised without them
  // would be placed at the old position.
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
  if (first == '0') {
    // A leading zero must stand alone: 0, 0.5 and 0e1 are fine, 01 is not.
    if (p < end && is_digit(*p)) return fail_before(p, Fault::invalid_number);
  } else if (first >= '1' && first <= '9') {
    while (p < end && is_digit(*p)) ++p;
  } else {
    return fail_at(p, Fault::invalid_number);
  }
  const char* int_end = p;

  // Without a fraction both pointers stay at the end of the integer part, which makes the later
  // digit count 0 and the loops over the fraction empty.
  const char* frac_begin = p;
  const char* frac_end = p;
  bool has_fraction = false;
  if (p < end && *p == '.') {
    has_fraction = true;
    ++p;
    if (p == end) return fail_before(p, Fault::eof_value);
    if (!is_digit(*p)) return fail_before(p, Fault::invalid_number);
    frac_begin = p;
    while (p < end && is_digit(*p)) ++p;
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
      // Tests for overflow before it happens. With 214748364 read so far, a 7 gives INT_MAX and is
      // accepted, while an 8 ends up in this branch.
      if (exp > (INT_MAX - digit) / 10) {
        // An exponent beyond 32 bits: infinity is refused, anything else is zero.
        bool nonzero = false;
        // Looks for a digit from 1 to 9 and so passes over the point, which may lie in this range.
        // It separates 0e99999999999, which is zero, from 1e99999999999, which is refused.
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
  // Has to be stored before float_from_text is called, which takes p_ as the end of the number.
  p_ = p;

  const auto int_digits = static_cast<std::size_t>(int_end - int_begin);
  const auto frac_digits = static_cast<std::size_t>(frac_end - frac_begin);
  if (!has_fraction && !has_exponent) {
    std::uint64_t magnitude = 0;
    // An integer above 64 bits, such as 18446744073709551616, becomes a double and is not refused.
    if (!digits_value(int_begin, int_end, magnitude)) return float_from_text(start, negative, 0, out);
    if (!negative) {
      out.kind = Number::Kind::unsigned_integer;
      out.u = magnitude;
      return true;
    }
    constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
    // Zero is kept out because an integer cannot hold the sign of -0.
    if (magnitude != 0 && magnitude <= kMinMagnitude) {
      out.kind = Number::Kind::signed_integer;
      // The lowest value is written out, since 2^63 does not fit the signed type and could not be
      // negated in it.
      out.i = magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t>(magnitude);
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
    std::uint64_t mantissa = 0;
    for (const char* q = int_begin; q < int_end; ++q) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
    for (const char* q = frac_begin; q < frac_end; ++q) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - '0');
    // Digits after the point were read as part of the integer, so the exponent drops by their
    // number. 12.5e1 becomes 125 with scale 1 - 1 = 0, and 0.1 becomes 1 with scale -1, that is 1
    // / 10.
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

// Converts the text from start, sign included, up to p_. This is the path for numbers outside the
// exact range of number(); exponent is needed just to judge a result out of range.
bool Cursor::float_from_text(const char* start, bool negative, long long exponent, Number& out) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(start, p_, d);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports too large and too small with the same code, and the two part ways here:
    // 1e400 is a fault, while 1e-400 becomes a zero with the sign of the text.
    if (magnitude_is_large(start, p_, exponent)) return fail(Fault::number_out_of_range);
    d = negative ? -0.0 : 0.0;
  } else if (ec != std::errc() || ptr != p_) {
    return fail(Fault::invalid_number);
  }
  out.kind = Number::Kind::floating;
  out.d = d;
  return true;
}

// Checks the grammar and computes nothing, so 1e999 passes here though number() refuses it. A
// number cut short is invalid_number here, where number() reports the end of the text.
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

// Skips one value of whatever kind without recursion, so deep nesting costs a byte of stack per
// level and no call frames. For [1,{}] the first bracket opens a frame, 1 and the comma lead to
// the next round, the brace pushes the bracket, and the two closings unwind until stack is empty.
bool Cursor::skip_value() {
  // Open brackets below the innermost one; no depth limit applies here.
  std::string stack;
  char enclosing = 0;
  for (;;) {
    int c = skip_whitespace();
    char frame = 0;
    switch (c) {
      case -1: return fail_ahead(Fault::eof_value);
      case 'n': ++p_; if (!ident("ull")) return false; break;
      case 't': ++p_; if (!ident("rue")) return false; break;
      case 'f': ++p_; if (!ident("alse")) return false; break;
      case '-': case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        if (!skip_number()) return false;
        break;
      case '"': ++p_; if (!skip_string()) return false; break;
      case '[': case '{':
        // The bracket around the new one goes on the stack; the new one is carried in frame until
        // its first item starts.
        if (enclosing) stack.push_back(enclosing);
        enclosing = 0;
        ++p_;
        frame = static_cast<char>(c);
        break;
      default: return fail_ahead(Fault::expected_value);
    }

    bool accept_comma;
    if (frame) {
      // Right after an opening bracket a closing one may follow but a comma may not; after a
      // finished value both may.
      accept_comma = false;
    } else if (enclosing) {
      accept_comma = true;
      frame = enclosing;
      enclosing = 0;
    } else if (!stack.empty()) {
      accept_comma = true;
      frame = stack.back();
      stack.pop_back();
    } else {
      return true;
    }

    for (;;) {
      int d = skip_whitespace();
      if (d == ',' && accept_comma) {
        ++p_;
        // The next round expects a value, or first a key in an object, so a closing bracket after
        // a comma is refused there.
        break;
      }
      bool closes = (d == ']' && frame == '[') || (d == '}' && frame == '{');
      if (!closes) {
        if (d < 0) return fail_ahead(frame == '[' ? Fault::eof_list : Fault::eof_object);
        if (accept_comma)
          return fail_ahead(frame == '[' ? Fault::expected_list_comma_or_end
                                         : Fault::expected_object_comma_or_end);
        // The first item of a newly opened bracket starts here; its byte is left for the code
        // below.
        break;
      }
      ++p_;
      if (stack.empty()) return true;
      // The container just closed was itself a value of the one around it, so the loop goes on
      // looking for a comma or a closing bracket there.
      frame = stack.back();
      stack.pop_back();
      accept_comma = true;
    }

    // Reached after an opening brace and after a comma in an object, the two places where a key
    // and its colon come before the value.
    if (frame == '{') {
      int d = skip_whitespace();
      if (d != '"') return fail_ahead(d < 0 ? Fault::eof_object : Fault::key_must_be_string);
      ++p_;
      if (!skip_string()) return false;
      d = skip_whitespace();
      if (d != ':') return fail_ahead(d < 0 ? Fault::eof_object : Fault::expected_colon);
      ++p_;
    }
    enclosing = frame;
  }
}

// What arrays and objects share before each element or member: the
// separating comma, the closing bracket, or a fault. Returns the byte that
// starts the next item (-1 when there is none).
int Cursor::next_item(bool& first, char close, Fault eof, Fault expected_comma) {
  int ch = skip_whitespace();
  // The closing bracket is left unread, so that end_array or end_object still finds it.
  if (ch == close) return -1;
  // A comma before the first item is not consumed: it is returned as the start of the item, and
  // the fault is left to whoever reads that item.
  if (ch == ',' && !first) {
    ++p_;
    ch = skip_whitespace();
  } else if (ch < 0) {
    fail_ahead(eof);
    return -1;
  } else if (first) {
    first = false;
  } else {
    fail_ahead(expected_comma);
    return -1;
  }
  // Comes true just after a comma, since a closing bracket without one has returned above: [1,]
  // ends here, [1] does not.
  if (ch == close) {
    fail_ahead(Fault::trailing_comma);
    return -1;
  }
  // Text that ends after a comma lacks a value, so [1, gives eof_value, while [1 gives the eof
  // fault passed in.
  if (ch < 0) {
    fail_ahead(Fault::eof_value);
    return -1;
  }
  return ch;
}

// The end of the array is a success with more set to false; the return value is false for faults
// alone. first must be true before the first call and is updated here.
bool Cursor::next_element(bool& first, bool& more) {
  more = next_item(first, ']', Fault::eof_list, Fault::expected_list_comma_or_end) >= 0;
  return !failed_;
}

// When more is true the position is just after the key's opening quote, so string() or
// skip_string() comes next and then colon().
bool Cursor::next_key(bool& first, bool& more) {
  int ch = next_item(first, '}', Fault::eof_object, Fault::expected_object_comma_or_end);
  more = false;
  if (ch < 0) return !failed_;
  if (ch != '"') return fail_ahead(Fault::key_must_be_string);
  ++p_;
  more = true;
  return true;
}

// Closes an array whose expected elements have been read, so anything but the bracket is a fault.
bool Cursor::end_array() {
  int c = skip_whitespace();
  if (c == ']') {
    ++p_;
    return true;
  }
  if (c == ',') {
    ++p_;
    // Looks past the comma to tell [1,] from [1,2], where a further element is surplus.
    return fail_ahead(skip_whitespace() == ']' ? Fault::trailing_comma : Fault::trailing_characters);
  }
  return fail_ahead(c < 0 ? Fault::eof_list : Fault::trailing_characters);
}

// Unlike end_array it does not look behind a comma: one found here is a trailing comma, whatever
// follows.
bool Cursor::end_object() {
  int c = skip_whitespace();
  if (c == '}') {
    ++p_;
    return true;
  }
  if (c == ',') return fail_ahead(Fault::trailing_comma);
  return fail_ahead(c < 0 ? Fault::eof_object : Fault::trailing_characters);
}

// An object that stops between key and value is reported as an unfinished object, not as a missing
// colon.
bool Cursor::colon() {
  int c = skip_whitespace();
  if (c == ':') {
    ++p_;
    return true;
  }
  return fail_ahead(c < 0 ? Fault::eof_object : Fault::expected_colon);
}

}  // namespace pallix::json::detail
