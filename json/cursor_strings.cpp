// Strings: plain runs, escapes, surrogate pairs and the UTF-8 check.
#include <array>
#include <cstdint>
#include <string>

#include "cursor.h"
#include "plain_run.h"

namespace pallix::json::detail {

namespace {

// Bytes that end a plain run inside a string: the quote, the backslash,
// control characters, and the first byte of every non-ASCII character (which
// is checked for UTF-8 on the way).
constexpr auto kStringStop = [] {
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

// Value of each hex digit in either case, and -1 for every other byte. The element type is signed
// so that -1 stays apart from the digit 0.
constexpr auto kHex = [] {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::int8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<std::int8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<std::int8_t>(c - 'A' + 10);
  return t;
}();

// Length of the well-formed UTF-8 character at p (p < end, *p >= 0x80), or 0.
std::size_t utf8_length(const unsigned char* p, const unsigned char* end) {
  unsigned char b0 = p[0];
  // Tests the bound before it reads, so a character cut short by `end` gives 0 instead of a read
  // past the text.
  auto cont = [&](std::size_t i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. They fall
  // through to the last return, as do stray continuation bytes and anything above 0xF4.
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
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

// Picks the shortest form by size: 0x20AC is below 0x10000 and becomes E2 82 AC. Surrogates are
// not checked here; escape() must keep them out.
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

}  // namespace

bool Cursor::hex4(std::uint16_t& out) {
  if (end_ - p_ < 4) {
    // Too few bytes are left for four digits, so the cursor goes to the end of the text before the
    // fault is raised.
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

bool Cursor::escape(std::string& out) {
  if (p_ == end_) return fail(Fault::eof_string);
  switch (*p_++) {
    case '"':
      out += '"';
      return true;
    case '\\':
      out += '\\';
      return true;
    case '/':
      out += '/';
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      return fail(Fault::invalid_escape);
  }
  std::uint16_t n1;
  if (!hex4(n1)) return false;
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
  if (n2 < 0xDC00 || n2 > 0xDFFF) return fail(Fault::lone_leading_surrogate);
  // Each half carries ten bits: D83D DE00 gives 0x3D << 10 | 0x200 = 0xF600, plus 0x10000 is
  // 0x1F600. The largest pair gives 0x10FFFF, so four bytes are enough.
  append_utf8(((static_cast<std::uint32_t>(n1) - 0xD800) << 10 | (n2 - 0xDC00u)) + 0x10000, out);
  return true;
}

// Starts behind the opening quote and appends to `out` without clearing it; after a fault `out`
// may hold part of the string. The scan runs on the local `p`, so p_ must be set from it before
// each fail() or escape().
bool Cursor::string(std::string& out) {
  bool bad_utf8 = false;
  const char* p = p_;
  const char* const end = end_;
  // Start of the bytes passed over but not yet copied; they are appended in one go at a quote or
  // backslash.
  const char* run = p;
  for (;;) {
    // This can halt early, with fewer than eight bytes left or at once on a big-endian machine;
    // the table loop then finds the real stop.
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
      out.append(run, static_cast<std::size_t>(p - run));
      p_ = p + 1;
      if (!escape(out)) return false;
      // escape() has moved p_, so the scan and the next run both restart from there.
      p = p_;
      run = p;
    } else if (c < 0x20) {
      p_ = p + 1;
      return fail(Fault::control_character);
    } else {
      std::size_t n =
          utf8_length(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end));
      // A bad byte is passed alone, so a closing quote right after a truncated character is still
      // seen. With E2 82 and then a quote, both bytes are stepped over singly and the quote ends
      // the string.
      if (n == 0) {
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
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
      return true;
    case 'u': {
      std::uint16_t ignored;
      return hex4(ignored);
    }
    default:
      return fail(Fault::invalid_escape);
  }
}

// Moves p_ itself from behind the opening quote to behind the closing one, and stores nothing.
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

}  // namespace pallix::json::detail
