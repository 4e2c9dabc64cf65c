// Builds a Value from a cursor: the value reader's rules for arrays, objects
// and repeated keys, shared by `parse` and the request reader.
#pragma once

#include <algorithm>

#include "agent/json/cursor.h"
#include "agent/json/json.h"

namespace pallix::json::detail {

// Builds a Value from the cursor. `level` counts the arrays and objects open
// around the value being read (0 at the top).
class Builder {
 public:
  Builder(Cursor& cursor, const ReadOptions& options) : c_(cursor), options_(options) {}

  bool value(Value& out, int level) {
    int ch = c_.skip_whitespace();
    auto& storage = out.storage();
    switch (ch) {
      case -1: return c_.fail_ahead(Fault::eof_value);
      case 'n': c_.bump(); if (!c_.ident("ull")) return false; storage = nullptr; return true;
      case 't': c_.bump(); if (!c_.ident("rue")) return false; storage = true; return true;
      case 'f': c_.bump(); if (!c_.ident("alse")) return false; storage = false; return true;
      case '-': case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9': {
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

 private:
  bool elements(Array& array, int level) {
    bool first = true;
    for (;;) {
      int ch = c_.skip_whitespace();
      if (ch == ']') return true;
      if (ch == ',' && !first) {
        c_.bump();
        ch = c_.skip_whitespace();
      } else if (ch < 0) {
        return c_.fail_ahead(Fault::eof_list);
      } else if (first) {
        first = false;
      } else {
        return c_.fail_ahead(Fault::expected_list_comma_or_end);
      }
      if (ch == ']') return c_.fail_ahead(Fault::trailing_comma);
      if (ch < 0) return c_.fail_ahead(Fault::eof_value);
      if (!value(array.emplace_back(), level)) return false;
    }
  }

  bool members(Object& object, int level) {
    bool first = true;
    std::string key;
    for (;;) {
      int ch = c_.skip_whitespace();
      if (ch == '}') return true;
      if (ch == ',' && !first) {
        c_.bump();
        ch = c_.skip_whitespace();
      } else if (ch < 0) {
        return c_.fail_ahead(Fault::eof_object);
      } else if (first) {
        first = false;
      } else {
        return c_.fail_ahead(Fault::expected_object_comma_or_end);
      }
      if (ch != '"') {
        if (ch == '}') return c_.fail_ahead(Fault::trailing_comma);
        return c_.fail_ahead(ch < 0 ? Fault::eof_value : Fault::key_must_be_string);
      }
      c_.bump();
      key.clear();
      if (!c_.string(key)) return false;
      if (level == options_.unique_keys_depth && object.contains(key) && is_unique(key)) {
        return duplicate(key);
      }
      if (!c_.colon()) return false;
      // Keys usually arrive in order, so the end is the likely place; a
      // repeated key keeps the value read last.
      std::size_t before = object.size();
      auto it = object.try_emplace(object.end(), std::move(key));
      if (object.size() == before) it->second = Value();
      if (!value(it->second, level)) return false;
    }
  }

  bool is_unique(const std::string& key) const {
    return std::find(options_.unique_keys.begin(), options_.unique_keys.end(), key) !=
           options_.unique_keys.end();
  }

  // Placed as a typed reader places it: after the key, the white space that
  // follows it and a closing brace if one comes next.
  bool duplicate(const std::string& key) {
    if (c_.skip_whitespace() == '}') c_.bump();
    return c_.fail_message("duplicate field `" + key + "`");
  }

  Cursor& c_;
  const ReadOptions& options_;
};


}  // namespace pallix::json::detail
