// The two shapes of JSON-RPC reply the server sends.
#pragma once

#include <cstdint>
#include <string_view>

#include "pallix_json/json.h"

namespace pallix::protocol {

// JSON-RPC error codes; no other code is ever sent.
inline constexpr std::int32_t kParseError = -32700;
inline constexpr std::int32_t kMethodNotFound = -32601;

// {"id": id, "jsonrpc": "2.0", "result": result}
json::Value ok_reply(json::Value id, json::Value result);

// {"error": {"code": code, "message": message}, "id": id, "jsonrpc": "2.0"}
json::Value error_reply(json::Value id, std::int32_t code, std::string_view message);

}  // namespace pallix::protocol
