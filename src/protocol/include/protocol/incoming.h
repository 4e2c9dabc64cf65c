// How the server's loop deals with one message while a tool call may run:
// most messages are answered in the order they came, a ping is answered at
// once, and a cancellation reaches the call it names. Reads the message only;
// answers nothing.
#pragma once

#include <optional>
#include <string_view>

#include "pallix_json/json.h"

namespace pallix::protocol {

enum class Route {
  in_order,  // handled after everything before it, by `handle`
  ping,      // needs nothing but `handle`, so it may overtake a running call
  cancel,    // "notifications/cancelled" naming a request; never answered
};

struct Incoming {
  Route route = Route::in_order;
  json::Value id;                             // the request's id; null for a notification or an unreadable line
  bool is_call = false;                       // a "tools/call" request, the only kind that can be cancelled
  std::optional<json::Value> progress_token;  // the call's "_meta.progressToken", a string or an integer
  json::Value cancelled_id;                   // for Route::cancel, the "requestId" named
};

Incoming route_of(std::string_view line);

}  // namespace pallix::protocol
