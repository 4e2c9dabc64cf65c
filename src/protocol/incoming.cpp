/*
 * Classifies a message before it is handled, filling in only the fields its route needs. It parses
 * the line itself, and `handle` parses the same line again later.
 */
#include "protocol/incoming.h"

#include <utility>

#include "pallix_json/request.h"

namespace pallix::protocol {
namespace {

// Request ids and progress tokens are strings or integers; anything else names nothing.
bool is_token(const json::Value* value) { return value && (value->is_string() || value->is_integer()); }

}  // namespace

Incoming route_of(std::string_view line) {
  Incoming incoming;
  auto request = json::read_request(line);
  // An unreadable line keeps the defaults, in order with a null id, so its parse error is still
  // produced by `handle`.
  if (!request) return incoming;
  // This must stay the same test as in `handle`, or the two would disagree on which messages get a
  // reply.
  const bool notification = !request->id || request->id->is_null();
  if (notification) {
    const json::Value* target = request->params.find("requestId");
    if (request->method == "notifications/cancelled" && is_token(target)) {
      incoming.route = Route::cancel;
      incoming.cancelled_id = *target;
    }
    // A "tools/call" without an id also leaves here, so it is not marked as a call.
    return incoming;
  }
  incoming.id = std::move(*request->id);
  if (request->method == "ping") incoming.route = Route::ping;
  if (request->method != "tools/call") return incoming;
  incoming.is_call = true;
  const json::Value* meta = request->params.find("_meta");
  const json::Value* token = meta ? meta->find("progressToken") : nullptr;
  // A token of another type is ignored and the call goes ahead without one.
  if (is_token(token)) incoming.progress_token = *token;
  return incoming;
}

}  // namespace pallix::protocol
