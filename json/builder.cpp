#include "builder.h"

#include <algorithm>

namespace pallix::json::detail {

bool Builder::value(Value& out, int level) {
  int ch = c_.skip_whitespace();
  auto& storage = out.storage();
  switch (ch) {
    case -1:
      return c_.fail_ahead(Fault::eof_value);
    case 'n':
      c_.bump();
      if (!c_.ident("ull")) return false;
      storage = nullptr;
      return true;
    case 't':
      c_.bump();
      if (!c_.ident("rue")) return false;
      storage = true;
      return true;
    case 'f':
      c_.bump();
      if (!c_.ident("alse")) return false;
      storage = false;
      return true;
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
      Number n;
      if (!c_.number(n)) return false;
      switch (n.kind) {
        case Number::Kind::unsigned_integer:
          storage.emplace<std::uint64_t>(n.u);
          break;
        case Number::Kind::signed_integer:
          storage.emplace<std::int64_t>(n.i);
          break;
        case Number::Kind::floating:
          storage.emplace<double>(n.d);
          break;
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
    default:
      return c_.fail_ahead(Fault::expected_value);
  }
}

// Elements are read straight into the array, like the members of objects:
// nothing read inside an element can move this array's elements.
bool Builder::elements(Array& array, int level) {
  bool first = true;
  for (;;) {
    bool more;
    if (!c_.next_element(first, more)) return false;
    if (!more) return true;
    // Enough for the usual small array (a box) in one allocation.
    if (array.empty()) array.reserve(4);
    if (!value(array.emplace_back(), level)) return false;
  }
}

// Members are read straight into the object, in the order they come, and
// put in order once at the end (most objects arrive sorted and are only
// checked). A member's value is read in place: nothing read inside it can
// move this object's members.
bool Builder::members(Object& object, int level) {
  const bool check_unique = level == options_.unique_keys_depth && !options_.unique_keys.empty();
  bool first = true;
  for (;;) {
    bool more;
    if (!c_.next_key(first, more)) return false;
    if (!more) {
      object.finish_read();
      return true;
    }
    // Enough for the usual small object in one allocation; "{}" needs none.
    if (object.empty()) object.reserve(4);
    auto& slot = object.append_read();
    // Named references rather than a structured binding: clang 14 (the fuzz build)
    // cannot capture a binding in the lambda below.
    std::string& key = slot.first;
    Value& member = slot.second;
    if (!c_.string(key)) return false;
    if (check_unique && is_unique(key) &&
        std::any_of(object.begin(), object.end() - 1, [&](const auto& m) { return m.first == key; })) {
      return c_.fail_duplicate(key);
    }
    if (!c_.colon()) return false;
    if (!value(member, level)) return false;
  }
}

bool Builder::is_unique(const std::string& key) const {
  return std::find(options_.unique_keys.begin(), options_.unique_keys.end(), key) != options_.unique_keys.end();
}

}  // namespace pallix::json::detail
