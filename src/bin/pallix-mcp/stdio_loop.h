// The server's line loop: frames lines from the input, hands each non-blank
// one to the protocol core, writes each reply with a line feed and flushes it
// before reading on. It decides nothing about the protocol.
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
LoopEnd run_stdio_loop(std::istream& in, std::ostream& out, const protocol::Host& host);

}  // namespace pallix::mcp
