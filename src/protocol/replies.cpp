/*
 * Builds the two JSON-RPC 2.0 response shapes, one carrying a result and the other an error object
 * with code and message. Both move the caller's id into the reply.
 */
#include "protocol/replies.h"

#include <string>
#include <utility>

namespace pallix::protocol {

json::Value ok_reply(json::Value id, json::Value result) {
  json::Object reply;
  reply.emplace("id", std::move(id));
  reply.emplace("jsonrpc", "2.0");
  reply.emplace("result", std::move(result));
  return reply;
}

json::Value error_reply(json::Value id, std::int32_t code, std::string_view message) {
  json::Object error;
  error.emplace("code", code);
  error.emplace("message", std::string(message));
  json::Object reply;
  reply.emplace("error", std::move(error));
  reply.emplace("id", std::move(id));
  reply.emplace("jsonrpc", "2.0");
  return reply;
}

}  // namespace pallix::protocol
