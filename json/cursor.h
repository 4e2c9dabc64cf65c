// The byte-level scanner under both the value reader and the request reader.
// Its rules decide which fault is reported and where: a fault found on a byte
// already consumed is placed at that byte, a fault found by looking ahead is
// placed at the byte looked at. The first fault wins; later ones are ignored,
// so callers may keep unwinding without care.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pallix_json/json.h"

namespace pallix::json::detail {

enum class Fault : std::uint8_t {
  eof_list,
  eof_object,
  eof_string,
  eof_value,
  expected_colon,
  expected_list_comma_or_end,
  expected_object_comma_or_end,
  expected_ident,
  expected_value,
  invalid_escape,
  invalid_number,
  number_out_of_range,
  invalid_code_point,
  control_character,
  key_must_be_string,
  lone_leading_surrogate,
  trailing_comma,
  trailing_characters,
  unexpected_end_of_hex_escape,
  recursion_limit,
};

std::string_view fault_text(Fault fault);

// A number as read: kept in the narrowest of the three kinds that holds it.
struct Number {
  enum class Kind : std::uint8_t { unsigned_integer, signed_integer, floating };
  Kind kind = Kind::unsigned_integer;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double d = 0;
};

class Cursor {
 public:
  explicit Cursor(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  // The next byte without consuming it, or -1 at the end of the text.
  int peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : -1; }
  void bump() { ++p_; }
  // Skips JSON white space and returns the byte after it (-1 at the end).
  int skip_whitespace() {
    const char* p = p_;
    for (; p < end_; ++p) {
      auto c = static_cast<unsigned char>(*p);
      // Everything above the blank is no white space: one test in the common case.
      if (c > ' ' || (c != ' ' && c != '\n' && c != '\t' && c != '\r')) {
        p_ = p;
        return c;
      }
    }
    p_ = p;
    return -1;
  }

  // Record a fault at the last consumed byte / at the byte looked at. Always false.
  bool fail(Fault fault) { return record(fault_text(fault), offset()); }
  bool fail_ahead(Fault fault) { return record(fault_text(fault), ahead_offset()); }
  // A fault about the shape of a well-formed value, placed where reading stands now.
  bool fail_message(std::string message) { return record(std::move(message), offset()); }
  // A key given twice where it may appear once, placed as a typed reader
  // places it: after the white space that follows the key, and after a
  // closing brace if one comes next.
  bool fail_duplicate(std::string_view key) {
    if (skip_whitespace() == '}') bump();
    return fail_message("duplicate field `" + std::string(key) + "`");
  }
  bool failed() const { return failed_; }
  ParseError error() const;

  // Arrays and objects may be open at most 127 at a time.
  bool enter() {
    if (--remaining_depth_ == 0) return fail_ahead(Fault::recursion_limit);
    return true;
  }
  void leave() { ++remaining_depth_; }

  // Rest of a literal whose first byte is consumed ("ull" after 'n').
  bool ident(std::string_view rest);
  // A string whose opening quote is consumed, decoded into `out` (appended).
  // Lone surrogates are refused and the bytes must be UTF-8.
  bool string(std::string& out);
  // A number starting at '-' or a digit.
  bool number(Number& out);
  // Passes over one value without building it and without a depth limit;
  // strings, numbers and escapes are checked only for their syntax.
  bool skip_value();

  // Before each element of an array: `more` tells whether one follows (the
  // closing bracket is left for end_array). `first` is the caller's, true
  // before the first element.
  bool next_element(bool& first, bool& more) {
    // The usual case first: the value starts right after the comma (or the
    // opening bracket), where the general rules come to the same answer.
    if (const char* p = p_ + !first; p < end_ && (first || *p_ == ',')) {
      auto c = static_cast<unsigned char>(*p);
      if (c > ' ' && c != ']') {
        p_ = p;
        first = false;
        more = true;
        return true;
      }
    }
    return next_element_general(first, more);
  }
  // Before each member of an object, likewise; when one follows, the quote
  // that opens its key has been consumed.
  bool next_key(bool& first, bool& more) {
    if (const char* p = p_ + !first; p < end_ && (first || *p_ == ',') && *p == '"') {
      p_ = p + 1;
      first = false;
      more = true;
      return true;
    }
    return next_key_general(first, more);
  }

  // After the elements of an array or the members of an object: the closing bracket.
  bool end_array();
  bool end_object();
  // The colon between key and value.
  bool colon();

  std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }

 private:
  std::size_t ahead_offset() const { return p_ < end_ ? offset() + 1 : offset(); }
  bool record(std::string_view message, std::size_t at);
  bool escape(std::string& out);
  bool skip_string();
  bool skip_escape();
  bool hex4(std::uint16_t& out);
  bool skip_number();
  int next_item(bool& first, char close, Fault eof, Fault expected_comma);
  bool next_element_general(bool& first, bool& more);
  bool next_key_general(bool& first, bool& more);
  // The double of the number text from `start` to here, correctly rounded.
  bool float_from_text(const char* start, bool negative, long long exponent, Number& out);

  const char* begin_;
  const char* p_;
  const char* end_;
  int remaining_depth_ = 128;
  bool failed_ = false;
  std::string message_;
  std::size_t error_offset_ = 0;
};

}  // namespace pallix::json::detail
