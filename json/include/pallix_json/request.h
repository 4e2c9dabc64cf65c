// One incoming JSON-RPC message, read the way the protocol's reference reader
// reads it, with the same fault texts and positions:
// - an object with "method" (a string), "id" and "params" (any values); each
//   may be given once ("duplicate field `id`"), "method" must be there
//   ("missing field `method`"); other members are passed over, checked only
//   for their syntax, at any depth;
// - or an array of two or three elements in that order (a shorter one is
//   "invalid length 1, expected struct Request with 3 elements");
// - anything else is "invalid type: <what was found>, expected struct Request";
// - at most 127 arrays and objects open at once, the request's own counting;
// - exactly one value on the line, JSON white space around it.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "pallix_json/json.h"

namespace pallix::json {

struct Request {
  std::optional<Value> id;  // absent or JSON null: a notification
  std::string method;
  Value params;  // null when absent
};

// The request in `line`, or the reader's description of the fault:
// "<message> at line L column C".
std::expected<Request, std::string> read_request(std::string_view line);

}  // namespace pallix::json
