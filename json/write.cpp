#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "pallix_json/json.h"
#include "plain_run.h"

namespace pallix::json {

namespace {

// What each byte becomes inside a string literal: 0 = itself, 'u' = \u00XX,
// anything else = backslash and that letter.
constexpr auto kEscape = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = 'u';
  t['\b'] = 'b';
  t['\f'] = 'f';
  t['\n'] = 'n';
  t['\r'] = 'r';
  t['\t'] = 't';
  t['"'] = '"';
  t['\\'] = '\\';
  return t;
}();

// Appends to a string through a plain pointer: the string is grown ahead in
// large steps (without filling) and cut to the written length at the end, so
// a single byte costs a store instead of a call.
class Sink {
 public:
  explicit Sink(std::string& out) : out_(out), n_(out.size()) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  ~Sink() { out_.resize(n_); }

  // Space for `k` more bytes; advance() says how many were written.
  char* room(std::size_t k) {
    if (out_.size() - n_ < k) grow(k);
    return out_.data() + n_;
  }
  void advance(std::size_t k) { n_ += k; }
  void put(char c) {
    *room(1) = c;
    ++n_;
  }
  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    n_ += text.size();
  }

 private:
  void grow(std::size_t k) {
    std::size_t size = std::max(out_.size() * 2, n_ + k + 256);
    out_.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
  }

  std::string& out_;
  std::size_t n_;
};

void put_string(std::string_view text, Sink& out);
void put_double(double value, Sink& out);

template <typename Integer>
void put_integer(Integer v, Sink& out) {
  char* p = out.room(24);
  out.advance(static_cast<std::size_t>(std::to_chars(p, p + 24, v).ptr - p));
}

void put_scalar(const Value::Storage& s, Sink& out) {
  switch (s.index()) {
    case 0:
      out.put("null");
      break;
    case 1:
      out.put(*std::get_if<bool>(&s) ? "true" : "false");
      break;
    case 2:
      put_integer(*std::get_if<std::int64_t>(&s), out);
      break;
    case 3:
      put_integer(*std::get_if<std::uint64_t>(&s), out);
      break;
    case 4:
      put_double(*std::get_if<double>(&s), out);
      break;
    case 5:
      put_string(*std::get_if<std::string>(&s), out);
      break;
  }
}

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The shortest digits of a value that has few decimals (amounts, page
// coordinates), found without the general algorithm: the first m / 10^k
// that reads back to the value. Below 2^52 the spacing of doubles is finer
// than 10^-k, so no other decimal with k places reads back to it and no
// shorter one does either (it would have been found with fewer places).
bool short_decimal(double value, char* digits, int& length, int& k) {
  double magnitude = std::fabs(value);
  if (magnitude == 0) {
    digits[0] = '0';
    length = 1;
    k = 0;
    return true;
  }
  constexpr double kLimit = 4503599627370496.0;  // 2^52
  for (int places = 0; places <= 8; ++places) {
    double scaled = magnitude * kPow10[places];
    if (scaled >= kLimit) return false;
    // Exact: below 2^52 adding one half does not round.
    auto integer = static_cast<std::uint64_t>(scaled + 0.5);
    if (static_cast<double>(integer) / kPow10[places] != magnitude) continue;
    // Trailing zeros of a whole number belong in the exponent, as the
    // general algorithm gives them.
    k = -places;
    while (integer % 10 == 0) {
      integer /= 10;
      ++k;
    }
    length = static_cast<int>(std::to_chars(digits, digits + 20, integer).ptr - digits);
    return true;
  }
  return false;
}

// The shortest digits that read back to the value, from the standard library.
void shortest_digits(double value, char* digits, int& length, int& k) {
  char sci[32];
  auto r = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific);
  const char* p = sci;
  length = 0;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits[length++] = *p;
  }
  int exp10 = 0;
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
  k = exp10 - (length - 1);
}

// The bytes of `text` up to the first one that needs an escape.
std::size_t plain_prefix(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (; p < end; ++p) {
    p = detail::skip_plain<false>(p, end);
    if (p == end || kEscape[static_cast<unsigned char>(*p)] != 0) break;
  }
  return static_cast<std::size_t>(p - text.data());
}

void put_string(std::string_view text, Sink& out) {
  // Keys and most values need no escape: quotes and bytes in one copy.
  if (plain_prefix(text) == text.size()) {
    char* o = out.room(text.size() + 2);
    o[0] = '"';
    std::memcpy(o + 1, text.data(), text.size());
    o[text.size() + 1] = '"';
    out.advance(text.size() + 2);
    return;
  }
  out.put('"');
  const char* p = text.data();
  const char* end = p + text.size();
  const char* run = p;
  for (; p < end; ++p) {
    p = detail::skip_plain<false>(p, end);
    if (p == end) break;
    char e = kEscape[static_cast<unsigned char>(*p)];
    if (e == 0) continue;
    out.put(std::string_view(run, static_cast<std::size_t>(p - run)));
    run = p + 1;
    if (e == 'u') {
      static constexpr char kHex[] = "0123456789abcdef";
      unsigned char c = static_cast<unsigned char>(*p);
      char buf[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.put(std::string_view(buf, 6));
    } else {
      char buf[2] = {'\\', e};
      out.put(std::string_view(buf, 2));
    }
  }
  out.put(std::string_view(run, static_cast<std::size_t>(end - run)));
  out.put('"');
}

void put_double(double value, Sink& out) {
  // Not produced by the reader; written as null rather than as invalid JSON.
  if (!std::isfinite(value)) {
    out.put("null");
    return;
  }
  // At most 17 digits; the rest of the buffer lets every copy below move a
  // fixed 20 bytes, a few register moves instead of a call, the excess
  // landing in room that is overwritten or cut off.
  char digits[40] = {};
  int length;
  int k;  // value = ±digits * 10^k
  if (!short_decimal(value, digits, length, k)) shortest_digits(value, digits, length, k);

  char* const buf = out.room(48);
  char* o = buf;
  if (std::signbit(value)) *o++ = '-';
  // 10^(kk-1) <= |value| < 10^kk
  int kk = length + k;
  auto copy = [&o](const char* from, int n) {
    std::memcpy(o, from, 20);
    o += n;
  };
  if (0 <= k && kk <= 16) {
    copy(digits, length);
    for (int i = length; i < kk; ++i) *o++ = '0';
    *o++ = '.';
    *o++ = '0';
  } else if (0 < kk && kk <= 16) {
    copy(digits, kk);
    *o++ = '.';
    copy(digits + kk, length - kk);
  } else if (-5 < kk && kk <= 0) {
    *o++ = '0';
    *o++ = '.';
    for (int i = kk; i < 0; ++i) *o++ = '0';
    copy(digits, length);
  } else {
    *o++ = digits[0];
    if (length > 1) {
      *o++ = '.';
      copy(digits + 1, length - 1);
    }
    *o++ = 'e';
    o = std::to_chars(o, buf + 48, kk - 1).ptr;
  }
  out.advance(static_cast<std::size_t>(o - buf));
}

void compact(const Value& value, Sink& out) {
  const auto& s = value.storage();
  if (const Array* a = std::get_if<Array>(&s)) {
    out.put('[');
    bool first = true;
    for (const Value& element : *a) {
      if (!first) out.put(',');
      first = false;
      compact(element, out);
    }
    out.put(']');
  } else if (const Object* o = std::get_if<Object>(&s)) {
    out.put('{');
    bool first = true;
    for (const auto& [key, member] : *o) {
      if (!first) out.put(',');
      first = false;
      put_string(key, out);
      out.put(':');
      compact(member, out);
    }
    out.put('}');
  } else {
    put_scalar(s, out);
  }
}

void newline(std::size_t depth, Sink& out) {
  // Blanks are stored eight at a time; the few written past the indent
  // stay in the room asked for and are overwritten next.
  const std::size_t n = 1 + depth * 2;
  char* p = out.room(n + 8);
  p[0] = '\n';
  constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  for (std::size_t i = 1; i < n; i += 8) std::memcpy(p + i, kBlanks, 8);
  out.advance(n);
}

void indented(const Value& value, std::size_t depth, Sink& out) {
  const auto& s = value.storage();
  if (const Array* a = std::get_if<Array>(&s)) {
    if (a->empty()) {
      out.put("[]");
      return;
    }
    out.put('[');
    bool first = true;
    for (const Value& element : *a) {
      if (!first) out.put(',');
      first = false;
      newline(depth + 1, out);
      indented(element, depth + 1, out);
    }
    newline(depth, out);
    out.put(']');
  } else if (const Object* o = std::get_if<Object>(&s)) {
    if (o->empty()) {
      out.put("{}");
      return;
    }
    out.put('{');
    bool first = true;
    for (const auto& [key, member] : *o) {
      if (!first) out.put(',');
      first = false;
      newline(depth + 1, out);
      put_string(key, out);
      out.put(": ");
      indented(member, depth + 1, out);
    }
    newline(depth, out);
    out.put('}');
  } else {
    put_scalar(s, out);
  }
}

}  // namespace

void write_string(std::string_view text, std::string& out) {
  Sink sink(out);
  put_string(text, sink);
}

void write_double(double value, std::string& out) {
  Sink sink(out);
  put_double(value, sink);
}

void write_compact(const Value& value, std::string& out) {
  Sink sink(out);
  compact(value, sink);
}

std::string write_compact(const Value& value) {
  std::string out;
  write_compact(value, out);
  return out;
}

std::string write_indented(const Value& value) {
  std::string out;
  {
    Sink sink(out);
    indented(value, 0, sink);
  }
  return out;
}

}  // namespace pallix::json
