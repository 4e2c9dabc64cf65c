// Reading a tool call's arguments: a member counts only when the arguments are
// an object holding it with the expected JSON type; anything else is absent.
#pragma once

#include <string_view>

#include "pallix_json/json.h"

namespace pallix::protocol {

// The string at `key`, or nothing when absent or not a string.
inline const std::string* string_argument(const json::Value& arguments, std::string_view key) {
  const json::Value* v = arguments.find(key);
  return v ? v->as_string() : nullptr;
}

// The string at `key` trimmed of Unicode white space; empty when absent.
std::string_view trimmed_argument(const json::Value& arguments, std::string_view key);

}  // namespace pallix::protocol
