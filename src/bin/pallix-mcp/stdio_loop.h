// The server's line loop: frames lines from the input and hands each non-blank
// one to the protocol core. A tool call runs on the call worker while the loop
// reads on, so pings are answered and cancellations heard during a long call;
// any other reply is written, with a line feed, and flushed before the next
// read. Where each message goes is the protocol core's word (route_of).
#pragma once

#include <istream>
#include <ostream>

#include "protocol/host.h"

namespace pallix::mcp {

// Why the loop ended; every reason means exit status 0 for the server.
enum class LoopEnd { end_of_input, read_failed, invalid_utf8, write_failed };

// Lines end at "\n"; a "\r" right before it is dropped with it; the last line
// may lack its "\n". Lines of only Unicode white space are skipped. A line that
// is not UTF-8 ends the loop unanswered, as does a failed write or flush.
// Calls already read are answered before the loop returns, except after a
// failed write, when the running one is stopped and the rest dropped.
LoopEnd run_stdio_loop(std::istream& in, std::ostream& out, const protocol::Host& host);

}  // namespace pallix::mcp
