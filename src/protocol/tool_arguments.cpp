/*
 * Reads a text argument and trims Unicode space from it, giving an empty view without one.
 */
#include "protocol/tool_arguments.h"

#include "protocol/text.h"

namespace pallix::protocol {

std::string_view trimmed_argument(const json::Value& arguments, std::string_view key) {
  const std::string* text = string_argument(arguments, key);
  return text ? trim_unicode_space(*text) : std::string_view();
}

}  // namespace pallix::protocol
