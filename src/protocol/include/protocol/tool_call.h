// Carries out one "tools/call": tool name, access switch, reach, arguments,
// engine run, activity log, result. Every refusal is a tool result with
// "isError" true, never a JSON-RPC error.
#pragma once

#include "pallix_json/json.h"
#include "protocol/host.h"

namespace pallix::protocol {

// `params` is the request's "params" as sent. Host operations are used in the
// order switch_on, reach, run_engine, now, record, each at most once. A run
// the assistant cancelled is still logged with what it finished, then refused.
json::Value call(const json::Value& params, const Host& host, const CallContext& context = {});

// The result for a call the assistant cancelled before it was started.
json::Value cancelled_before_start();

}  // namespace pallix::protocol
