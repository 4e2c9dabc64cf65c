/*
 * Answers one JSON-RPC message by parsing it, dropping notifications, choosing a branch by method
 * name and wrapping the branch's value together with the request's id. Unreadable input and
 * unknown methods return early with an error reply; the other branches meet at the single success
 * reply at the end.
 */
#include "protocol/handle.h"

#include <string>
#include <utility>

#include "pallix_json/request.h"
#include "protocol/initialize.h"
#include "protocol/replies.h"
#include "protocol/tool_call.h"
#include "protocol/tool_catalogue.h"

namespace pallix::protocol {

// The empty context means the call cannot be cancelled and its progress goes nowhere.
std::optional<std::string> handle(std::string_view line, const Host& host) { return handle(line, host, {}); }

std::optional<std::string> handle(std::string_view line, const Host& host, const CallContext& context) {
  auto request = json::read_request(line);
  if (!request) {
    // The id is null because no request could be read to take one from.
    return json::write_compact(error_reply(nullptr, kParseError, "parse error: " + request.error()));
  }
  // A notification gets no reply and, being unanswerable, does no work either.
  if (!request->id || request->id->is_null()) return std::nullopt;
  // From here the id is present and not null. Only the id is moved out, so the method and params
  // stay usable below.
  json::Value id = std::move(*request->id);
  const std::string& method = request->method;

  json::Value result;
  if (method == "ping") {
    result = json::Object{};
  } else if (method == "initialize") {
    result = initialize_result(request->params);
  } else if (method == "tools/list") {
    json::Object list;
    list.emplace("tools", tools());
    result = std::move(list);
  } else if (method == "tools/call") {
    result = call(request->params, host, context);
  } else {
    return json::write_compact(error_reply(std::move(id), kMethodNotFound, "method not found: " + method));
  }
  return json::write_compact(ok_reply(std::move(id), std::move(result)));
}

}  // namespace pallix::protocol
