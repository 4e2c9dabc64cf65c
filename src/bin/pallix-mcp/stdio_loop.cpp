#include "stdio_loop.h"

#include <optional>
#include <string>

#include "call_worker.h"
#include "protocol/handle.h"
#include "protocol/incoming.h"
#include "protocol/text.h"
#include "reply_writer.h"

namespace pallix::mcp {
namespace {

// Reads and routes lines until the input ends or a reply can no longer be written.
LoopEnd read_lines(std::istream& in, const protocol::Host& host, ReplyWriter& out, CallWorker& worker) {
  std::string line;
  for (;;) {
    // getline yields a last line without "\n" too; it fails only when nothing
    // at all was left to read.
    if (!std::getline(in, line)) return in.bad() ? LoopEnd::read_failed : LoopEnd::end_of_input;
    // Only a "\r" that stood right before "\n" goes; one ending the unterminated
    // last line stays part of it.
    if (!in.eof() && line.ends_with('\r')) line.pop_back();
    if (!protocol::is_valid_utf8(line)) return LoopEnd::invalid_utf8;
    if (protocol::trim_unicode_space(line).empty()) continue;

    protocol::Incoming message = protocol::route_of(line);
    if (message.route == protocol::Route::cancel) {
      worker.cancel(message.cancelled_id);
      continue;
    }
    // A tool call may take minutes, so it goes to the worker and the loop reads
    // on. Whatever comes while the worker is busy waits its turn behind it, but
    // a ping, which needs nothing, is answered at once. Otherwise the answer
    // leaves before the next line is read.
    const bool answer_now = message.route == protocol::Route::ping || (!message.is_call && !worker.busy());
    if (answer_now) {
      if (auto reply = protocol::handle(line, host)) out.write_line(*reply);
    } else {
      worker.submit(std::move(line), std::move(message));
    }
    if (out.failed()) return LoopEnd::write_failed;
  }
}

}  // namespace

LoopEnd run_stdio_loop(std::istream& in, std::ostream& out, const protocol::Host& host) {
  ReplyWriter writer(out);
  CallWorker worker(host, writer);
  const LoopEnd end = read_lines(in, host, writer, worker);
  if (end == LoopEnd::write_failed) worker.abandon();
  else worker.finish();
  return writer.failed() ? LoopEnd::write_failed : end;
}

}  // namespace pallix::mcp
