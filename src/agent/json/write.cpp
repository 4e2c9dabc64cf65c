/*
 * Turns a Value tree into JSON text, appended piece by piece to one output string. compact and
 * indented walk arrays and objects by recursion, differ in whitespace alone, and leave other
 * values to write_scalar, which chooses the writer for the stored type. Object keys and string
 * values share write_string, so both are escaped alike. Doubles are laid out by hand from their
 * shortest digits.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "agent/json/json.h"
#include "agent/json/plain_run.h"

namespace pallix::json {

namespace {

// What each byte becomes inside a string literal: 0 = itself, 'u' = \u00XX,
// anything else = backslash and that letter.
constexpr auto kEscape = [] {
  std::array<char, 256> t{};
  // Runs before the short escapes are set, which replace some of these entries.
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

void write_integer(std::uint64_t v, std::string& out) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void write_integer(std::int64_t v, std::string& out) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void write_scalar(const Value::Storage& s, std::string& out) {
  // The numbers follow the order of the alternatives in Value::Storage and must change with it.
  // Arrays and objects are dealt with by the callers; an index not listed writes nothing.
  switch (s.index()) {
    case 0: out += "null"; break;
    case 1: out += *std::get_if<bool>(&s) ? "true" : "false"; break;
    case 2: write_integer(*std::get_if<std::int64_t>(&s), out); break;
    case 3: write_integer(*std::get_if<std::uint64_t>(&s), out); break;
    case 4: write_double(*std::get_if<double>(&s), out); break;
    case 5: write_string(*std::get_if<std::string>(&s), out); break;
  }
}

void compact(const Value& value, std::string& out) {
  const auto& s = value.storage();
  if (const Array* a = std::get_if<Array>(&s)) {
    out += '[';
    bool first = true;
    for (const Value& element : *a) {
      if (!first) out += ',';
      first = false;
      compact(element, out);
    }
    out += ']';
  } else if (const Object* o = std::get_if<Object>(&s)) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : *o) {
      if (!first) out += ',';
      first = false;
      write_string(key, out);
      out += ':';
      compact(member, out);
    }
    out += '}';
  } else {
    write_scalar(s, out);
  }
}

void newline(std::size_t depth, std::string& out) {
  out += '\n';
  out.append(depth * 2, ' ');
}

void indented(const Value& value, std::size_t depth, std::string& out) {
  const auto& s = value.storage();
  if (const Array* a = std::get_if<Array>(&s)) {
    // Empty containers stay on one line, where the general path would put a line break between the
    // brackets.
    if (a->empty()) {
      out += "[]";
      return;
    }
    out += '[';
    bool first = true;
    for (const Value& element : *a) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1, out);
      indented(element, depth + 1, out);
    }
    // The closing bracket lines up with the line that opened it, one level out from the elements.
    newline(depth, out);
    out += ']';
  } else if (const Object* o = std::get_if<Object>(&s)) {
    if (o->empty()) {
      out += "{}";
      return;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, member] : *o) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1, out);
      write_string(key, out);
      out += ": ";
      indented(member, depth + 1, out);
    }
    newline(depth, out);
    out += '}';
  } else {
    write_scalar(s, out);
  }
}

}  // namespace

// Copies runs of unescaped bytes whole and breaks them where an escape is due. Bytes from 0x80 up
// pass through unchanged and are not checked for UTF-8.
void write_string(std::string_view text, std::string& out) {
  out += '"';
  const char* p = text.data();
  const char* end = p + text.size();
  const char* run = p;
  for (; p < end; ++p) {
    p = detail::skip_plain<false>(p, end);
    // skip_plain may reach the end, where there is no byte left to look up.
    if (p == end) break;
    char e = kEscape[static_cast<unsigned char>(*p)];
    // The byte needs no escape after all; it stays in the current run.
    if (e == 0) continue;
    out.append(run, static_cast<std::size_t>(p - run));
    run = p + 1;
    if (e == 'u') {
      static constexpr char kHex[] = "0123456789abcdef";
      unsigned char c = static_cast<unsigned char>(*p);
      char buf[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      out.append(buf, 6);
    } else {
      char buf[2] = {'\\', e};
      out.append(buf, 2);
    }
  }
  // Writes what follows the last escape, or the whole text if there was none.
  out.append(run, static_cast<std::size_t>(end - run));
  out += '"';
}

void write_double(double value, std::string& out) {
  // Not produced by the reader; written as null rather than as invalid JSON.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The shortest digits that read back to the same value, as d.ddde±x.
  char sci[32];
  // to_chars without a precision gives at most 17 significant digits for a double, which fits the
  // buffers here.
  auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  const char* p = sci;
  char buf[40];
  char* o = buf;
  if (*p == '-') *o++ = *p++;
  char digits[20];
  int length = 0;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits[length++] = *p;
  }
  int exp10 = 0;
  // The plus sign is stepped over because from_chars does not accept one.
  std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp10);
  // With the digits as an integer d, value = d * 10^k and 10^(kk-1) <= |value| < 10^kk.
  int k = exp10 - (length - 1);
  int kk = length + k;
  // Whole numbers keep a .0, so they read back as doubles: 1500 has digits 15, k = 2 and kk = 4
  // and gives 1500.0. From 1e16 on, kk is above 16 and the exponent form is used.
  if (0 <= k && kk <= 16) {
    std::memcpy(o, digits, length);
    o += length;
    for (int i = length; i < kk; ++i) *o++ = '0';
    *o++ = '.';
    *o++ = '0';
  } else if (0 < kk && kk <= 16) {
    std::memcpy(o, digits, kk);
    o += kk;
    *o++ = '.';
    // 12.5 has digits 125 and kk = 2, so two digits go before the point and the rest after it.
    std::memcpy(o, digits + kk, length - kk);
    o += length - kk;
  } else if (-5 < kk && kk <= 0) {
    *o++ = '0';
    *o++ = '.';
    // For 0.00125 kk is -2, which puts two zeros after the point. 0.00001 is still written out,
    // while 0.000001 has kk = -5 and becomes 1e-6.
    for (int i = kk; i < 0; ++i) *o++ = '0';
    std::memcpy(o, digits, length);
    o += length;
  } else {
    *o++ = digits[0];
    if (length > 1) {
      *o++ = '.';
      std::memcpy(o, digits + 1, length - 1);
      o += length - 1;
    }
    *o++ = 'e';
    o = std::to_chars(o, buf + sizeof buf, kk - 1).ptr;
  }
  out.append(buf, static_cast<std::size_t>(o - buf));
}

void write_compact(const Value& value, std::string& out) { compact(value, out); }

std::string write_compact(const Value& value) {
  std::string out;
  compact(value, out);
  return out;
}

std::string write_indented(const Value& value) {
  std::string out;
  indented(value, 0, out);
  return out;
}

}  // namespace pallix::json
