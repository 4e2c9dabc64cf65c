// One incoming JSON-RPC message, read the way the protocol's reference reader
// reads it: as an object {"id", "method", "params"} or as an array of two or
// three elements in that order, with the same fault texts and positions.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "agent/json/json.h"

namespace pallix::json {

struct Request {
  std::optional<Value> id;  // absent or JSON null: a notification
  std::string method;
  Value params;             // null when absent
};

// The request in `line`, or the reader's description of the fault:
// "<message> at line L column C".
std::expected<Request, std::string> read_request(std::string_view line);

}  // namespace pallix::json
