/*
 * Reads JSON from a cursor by recursive descent, choosing the kind of each value from its first
 * character and writing it into the target's own storage. Arrays and objects call back into
 * value() one level deeper, which is how the duplicate-key rule knows where it applies. A false
 * result from any step is passed straight up, and the target may then be partly filled.
 */
#include "agent/json/builder.h"

#include <algorithm>
#include <iterator>

namespace pallix::json::detail {

bool Builder::value(Value& out, int level) {
  int ch = c_.skip_whitespace();
  auto& storage = out.storage();
  switch (ch) {
    case -1: return c_.fail_ahead(Fault::eof_value);
    case 'n': c_.bump(); if (!c_.ident("ull")) return false; storage = nullptr; return true;
    case 't': c_.bump(); if (!c_.ident("rue")) return false; storage = true; return true;
    case 'f': c_.bump(); if (!c_.ident("alse")) return false; storage = false; return true;
    case '-': case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': {
      // There is no bump() here, unlike for literals and strings: the digit or minus sign is still
      // ahead for number() to read.
      Number n;
      if (!c_.number(n)) return false;
      switch (n.kind) {
        case Number::Kind::unsigned_integer: storage.emplace<std::uint64_t>(n.u); break;
        case Number::Kind::signed_integer: storage.emplace<std::int64_t>(n.i); break;
        case Number::Kind::floating: storage.emplace<double>(n.d); break;
      }
      return true;
    }
    case '"': {
      c_.bump();
      auto& s = storage.emplace<std::string>();
      return c_.string(s);
    }
    case '[': {
      if (!c_.enter()) return false;
      c_.bump();
      bool ok = elements(storage.emplace<Array>(), level + 1);
      // leave() runs even when the contents failed, so each successful enter() is matched.
      c_.leave();
      return ok && c_.end_array();
    }
    case '{': {
      if (!c_.enter()) return false;
      c_.bump();
      bool ok = members(storage.emplace<Object>(), level + 1);
      c_.leave();
      return ok && c_.end_object();
    }
    default: return c_.fail_ahead(Fault::expected_value);
  }
}

// Elements are read onto a stack shared by all arrays of the text and
// moved into an array of the exact size at the end, which saves the
// repeated growth of every array.
bool Builder::elements(Array& array, int level) {
  // `base` marks where this array's elements begin. For [1,[2,3]] the inner array starts at 1,
  // takes 2 and 3 off the stack and cuts it back to 1; the outer one then pushes the finished
  // inner array.
  const std::size_t base = stack_.size();
  bool ok = read_elements(level);
  if (ok) {
    array.reserve(stack_.size() - base);
    std::move(stack_.begin() + static_cast<std::ptrdiff_t>(base), stack_.end(), std::back_inserter(array));
  }
  // Runs after a failure too, so that leftover elements do not end up in an enclosing array.
  stack_.resize(base);
  return ok;
}

bool Builder::read_elements(int level) {
  bool first = true;
  for (;;) {
    bool more;
    if (!c_.next_element(first, more)) return false;
    if (!more) return true;
    // Read into a local, not a slot on the stack: a nested array pushes onto the same stack, which
    // may reallocate and leave a reference into it dangling.
    Value element;
    if (!value(element, level)) return false;
    stack_.push_back(std::move(element));
  }
}

bool Builder::members(Object& object, int level) {
  bool first = true;
  std::string key;
  for (;;) {
    bool more;
    if (!c_.next_key(first, more)) return false;
    if (!more) return true;
    // The last round moved the key away, which leaves its content unspecified, so it is emptied
    // before reuse.
    key.clear();
    if (!c_.string(key)) return false;
    // Tested before the colon and value are read. At the chosen depth a repeat of a listed key is
    // an error; other repeats fall through to the rule below.
    if (level == options_.unique_keys_depth && object.contains(key) && is_unique(key)) {
      return c_.fail_duplicate(key);
    }
    if (!c_.colon()) return false;
    // Keys usually arrive in order, so the end is the likely place; a
    // repeated key keeps the value read last.
    std::size_t before = object.size();
    auto it = object.try_emplace(object.end(), std::move(key));
    // An unchanged size is how a repeat shows, since try_emplace leaves an existing member alone.
    // Its old value is cleared first, so {"a":1,"a":2} ends with 2.
    if (object.size() == before) it->second = Value();
    if (!value(it->second, level)) return false;
  }
}

bool Builder::is_unique(const std::string& key) const {
  return std::find(options_.unique_keys.begin(), options_.unique_keys.end(), key) !=
         options_.unique_keys.end();
}

}  // namespace pallix::json::detail
