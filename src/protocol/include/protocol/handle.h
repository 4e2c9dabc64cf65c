// The protocol core's entry: one request line in, one reply line (or nothing
// for a notification) out. Never touches the operating system itself; only
// "tools/call" passes the host on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/host.h"

namespace pallix::protocol {

// `line` is one message without its line end, untrimmed. The reply is compact
// JSON without a line end.
std::optional<std::string> handle(std::string_view line, const Host& host);
// The same, with the running call's context handed on to "tools/call".
std::optional<std::string> handle(std::string_view line, const Host& host, const CallContext& context);

}  // namespace pallix::protocol
