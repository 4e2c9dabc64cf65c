/*
 * Turns one line of JSON text into a Request, or into a sentence telling why it cannot. The line
 * may hold an object with named fields or an array with the fields in fixed order; both forms
 * share the same readers for id and method, and one cursor that moves through the text. A step
 * that fails returns false and leaves its fault in the cursor, where read() picks it up and puts
 * it into words. Code in the class must therefore stop at the first false.
 */
#include "pallix_json/request.h"

#include "builder.h"
#include "cursor.h"
#include "rust_text.h"

namespace pallix::json {

namespace {

using detail::Cursor;
using detail::Fault;

constexpr std::string_view kExpectedString = "a string";
constexpr std::string_view kExpectedRequest = "struct Request";
constexpr std::string_view kExpectedElements = "struct Request with 3 elements";

enum class Field { id, method, params, other };

Field field_of(std::string_view key) {
  if (key == "id") return Field::id;
  if (key == "method") return Field::method;
  if (key == "params") return Field::params;
  return Field::other;
}

class RequestReader {
 public:
  explicit RequestReader(std::string_view line) : c_(line), values_(c_, options_) {}

  std::expected<Request, std::string> read() {
    Request request;
    if (!whole(request)) return std::unexpected(c_.error().describe());
    return request;
  }

 private:
  bool whole(Request& r) {
    int ch = c_.skip_whitespace();
    bool ok;
    if (ch < 0) return c_.fail_ahead(Fault::eof_value);
    if (ch == '{') {
      // enter() comes before the brace is consumed, and leave() runs whether or not the members
      // could be read; end_object() is tried only after success.
      if (!c_.enter()) return false;
      c_.bump();
      ok = members(r);
      c_.leave();
      ok = ok && c_.end_object();
    } else if (ch == '[') {
      if (!c_.enter()) return false;
      c_.bump();
      ok = elements(r);
      c_.leave();
      ok = ok && c_.end_array();
    } else {
      return invalid_type(kExpectedRequest);
    }
    if (!ok) return false;
    if (c_.skip_whitespace() >= 0) return c_.fail_ahead(Fault::trailing_characters);
    return true;
  }

  bool members(Request& r) {
    bool first = true;
    // Indexed by Field, with no slot for `other`: unknown keys must stay out of this array, so
    // they skip the duplicate check.
    bool seen[3] = {false, false, false};
    std::string key;
    for (;;) {
      bool more;
      if (!c_.next_key(first, more)) return false;
      if (!more) break;
      key.clear();
      if (!c_.string(key)) return false;
      Field field = field_of(key);
      if (field != Field::other) {
        bool& was_seen = seen[static_cast<int>(field)];
        if (was_seen) return c_.fail_duplicate(key);
        was_seen = true;
      }
      if (!c_.colon()) return false;
      bool ok = true;
      switch (field) {
        case Field::id:
          ok = id(r);
          break;
        case Field::method:
          ok = method(r);
          break;
        case Field::params:
          ok = values_.value(r.params, 1);
          break;
        case Field::other:
          ok = c_.skip_value();
          break;
      }
      if (!ok) return false;
    }
    // Only method is required; without id or params the Request keeps what it was constructed
    // with.
    if (!seen[static_cast<int>(Field::method)]) {
      c_.bump();  // the closing brace: the fault is placed after it
      return c_.fail_message("missing field `method`");
    }
    return true;
  }

  // Position decides the field: id, then method, then params. `[1]` fails at the second step with
  // "invalid length 1, expected struct Request with 3 elements", while `[1,"a"]` is accepted and
  // leaves params untouched. A further element is not read here; whole() goes on to end_array().
  bool elements(Request& r) {
    bool first = true;
    bool present;
    if (!c_.next_element(first, present)) return false;
    if (present && !id(r)) return false;
    if (!c_.next_element(first, present)) return false;
    if (!present) {
      c_.bump();  // the closing bracket: the fault is placed after it
      return c_.fail_message("invalid length 1, expected " + std::string(kExpectedElements));
    }
    if (!method(r)) return false;
    if (!c_.next_element(first, present)) return false;
    if (present && !values_.value(r.params, 1)) return false;
    return true;
  }

  // A null id is stored as no value, not as a null Value. Once the `n` is consumed, only the
  // letters `ull` are left to match.
  bool id(Request& r) {
    if (c_.skip_whitespace() == 'n') {
      c_.bump();
      if (!c_.ident("ull")) return false;
      r.id.reset();
      return true;
    }
    Value v;
    if (!values_.value(v, 1)) return false;
    r.id = std::move(v);
    return true;
  }

  bool method(Request& r) {
    int ch = c_.skip_whitespace();
    if (ch < 0) return c_.fail_ahead(Fault::eof_value);
    if (ch != '"') return invalid_type(kExpectedString);
    c_.bump();
    r.method.clear();
    return c_.string(r.method);
  }

  // The value at the cursor has the wrong type: read it for the message,
  // which is placed after it.
  bool invalid_type(std::string_view expected) {
    // The cursor moves past a scalar before the message is made, but stays on a `[` or `{`. A
    // malformed scalar reports its own fault instead. For a method of 5 the text is "invalid type:
    // integer `5`, expected a string".
    std::string found;
    switch (c_.peek()) {
      case 'n':
        c_.bump();
        if (!c_.ident("ull")) return false;
        found = "null";
        break;
      case 't':
        c_.bump();
        if (!c_.ident("rue")) return false;
        found = "boolean `true`";
        break;
      case 'f':
        c_.bump();
        if (!c_.ident("alse")) return false;
        found = "boolean `false`";
        break;
      case '-':
      case '0':
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
      case '9': {
        detail::Number n;
        if (!c_.number(n)) return false;
        switch (n.kind) {
          case detail::Number::Kind::unsigned_integer:
            found = "integer `" + std::to_string(n.u) + "`";
            break;
          case detail::Number::Kind::signed_integer:
            found = "integer `" + std::to_string(n.i) + "`";
            break;
          case detail::Number::Kind::floating:
            found = "floating point `" + detail::rust_display(n.d) + "`";
            break;
        }
        break;
      }
      case '"': {
        c_.bump();
        std::string s;
        if (!c_.string(s)) return false;
        found = "string " + detail::rust_debug(s);
        break;
      }
      case '[':
        found = "sequence";
        break;
      case '{':
        found = "map";
        break;
      default:
        return c_.fail_ahead(Fault::expected_value);
    }
    return c_.fail_message("invalid type: " + found + ", expected " + std::string(expected));
  }

  // Declared in this order because values_ is constructed from the other two.
  ReadOptions options_;
  Cursor c_;
  detail::Builder values_;
};

}  // namespace

std::expected<Request, std::string> read_request(std::string_view line) { return RequestReader(line).read(); }

}  // namespace pallix::json
