// The JSON value shared by the protocol core, the server and the engine's
// answer: integers and doubles kept apart so ids and counts stay exact, and
// objects kept sorted by key bytes so every writer emits keys in byte order.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "pallix_json/object.h"

namespace pallix::json {

class Value;
using Array = std::vector<Value>;
using Object = BasicObject<Value>;

class Value {
 public:
  // Non-negative integers are held unsigned, negative ones signed, as the
  // reader produces them; both compare equal to the same mathematical value.
  using Storage = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object>;

  Value() : v_(nullptr) {}
  Value(std::nullptr_t) : v_(nullptr) {}
  Value(bool b) : v_(b) {}
  // Integers are kept canonical: non-negative ones unsigned, negative ones signed.
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T i) {
    if constexpr (std::is_signed_v<T>) {
      if (i < 0) {
        v_ = static_cast<std::int64_t>(i);
        return;
      }
    }
    v_ = static_cast<std::uint64_t>(i);
  }
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Object o) : v_(std::move(o)) {}

  bool is_null() const { return std::holds_alternative<std::nullptr_t>(v_); }
  bool is_bool() const { return std::holds_alternative<bool>(v_); }
  bool is_integer() const {
    return std::holds_alternative<std::int64_t>(v_) || std::holds_alternative<std::uint64_t>(v_);
  }
  bool is_double() const { return std::holds_alternative<double>(v_); }
  bool is_number() const { return is_integer() || is_double(); }
  bool is_string() const { return std::holds_alternative<std::string>(v_); }
  bool is_array() const { return std::holds_alternative<Array>(v_); }
  bool is_object() const { return std::holds_alternative<Object>(v_); }

  // Null when the value is not of the asked kind.
  const bool* as_bool() const { return std::get_if<bool>(&v_); }
  const std::int64_t* as_int64() const { return std::get_if<std::int64_t>(&v_); }
  const std::uint64_t* as_uint64() const { return std::get_if<std::uint64_t>(&v_); }
  const double* as_double() const { return std::get_if<double>(&v_); }
  const std::string* as_string() const { return std::get_if<std::string>(&v_); }
  const Array* as_array() const { return std::get_if<Array>(&v_); }
  Array* as_array() { return std::get_if<Array>(&v_); }
  const Object* as_object() const { return std::get_if<Object>(&v_); }
  Object* as_object() { return std::get_if<Object>(&v_); }

  // The member `key` of an object, or null when this is not an object or has no such member.
  const Value* find(std::string_view key) const;

  const Storage& storage() const { return v_; }
  Storage& storage() { return v_; }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  Storage v_;
};

// Where and why reading stopped. `describe()` gives the text used in replies:
// "<message> at line <line> column <column>", the line counted from 1 and
// the column in bytes from the last line feed (0 when the fault is at the
// very start of a line).
struct ParseError {
  std::string message;
  std::size_t line = 0;
  std::size_t column = 0;
  std::string describe() const;
};

struct ReadOptions {
  // Keys that may appear at most once in an object at `unique_keys_depth`
  // (1 = the top-level object, 2 = objects directly inside a top-level array).
  // A repeat is the error "duplicate field `key`". Other keys may repeat; the
  // last value wins.
  std::vector<std::string> unique_keys;
  int unique_keys_depth = 1;
};

// Strict JSON: exactly one value with JSON white space around it; at most 127
// arrays and objects open at once. Integers without fraction or exponent are
// kept exact when they fit 64 bits (unsigned when non-negative, signed when
// negative; -0 is the double -0.0); every other number is the correctly
// rounded double, and one that overflows is "number out of range". Strings
// must be UTF-8 and may not hold lone surrogates. The messages and positions
// of faults are those of the reference reader the protocol follows (see
// request.h for the request reader built on the same scanner).
std::expected<Value, ParseError> parse(std::string_view text, const ReadOptions& options = {});

// Compact form: no white space, keys in byte order, only required escapes,
// non-ASCII as UTF-8, doubles in shortest round-trip form with ".0" or exponent.
std::string write_compact(const Value& value);
void write_compact(const Value& value, std::string& out);

// Indented form: two blanks per level, ": " after keys, "[]"/"{}" when empty,
// no line feed after the last bracket.
std::string write_indented(const Value& value);

// Appends `text` as a JSON string literal (quotes included) with the escaping above.
void write_string(std::string_view text, std::string& out);

// Appends a double in the shortest form that reads back to the same value:
// plain decimal for 1e-5 <= |value| < 1e16, a whole number with ".0"
// ("1000.0", "-0.0"), otherwise an exponent without "+" or leading zeros
// ("1e16", "1.5e-7"). NaN and infinities, which the reader never yields,
// are written as null.
void write_double(double value, std::string& out);

}  // namespace pallix::json
