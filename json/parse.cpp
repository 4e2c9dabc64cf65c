/*
 * Reads a whole text as one JSON value: a Builder fills the value from a Cursor, whose error is
 * returned on failure.
 */
#include "builder.h"
#include "pallix_json/json.h"

namespace pallix::json {

namespace {

using detail::Builder;
using detail::Cursor;
using detail::Fault;

}  // namespace

std::string ParseError::describe() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::expected<Value, ParseError> parse(std::string_view text, const ReadOptions& options) {
  Cursor cursor(text);
  Builder builder(cursor, options);
  Value value;
  if (!builder.value(value, 0)) return std::unexpected(cursor.error());
  // Zero or more means something other than white space follows, so `1 2` is refused.
  if (cursor.skip_whitespace() >= 0) {
    cursor.fail_ahead(Fault::trailing_characters);
    return std::unexpected(cursor.error());
  }
  return value;
}

}  // namespace pallix::json
