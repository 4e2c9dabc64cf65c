#include "stdio_loop.h"

#include <optional>
#include <string>

#include "protocol/handle.h"
#include "protocol/text.h"

namespace pallix::mcp {

LoopEnd run_stdio_loop(std::istream& in, std::ostream& out, const protocol::Host& host) {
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

    const std::optional<std::string> reply = protocol::handle(line, host);
    if (!reply) continue;
    out.write(reply->data(), static_cast<std::streamsize>(reply->size()));
    out.put('\n');
    out.flush();
    if (!out) return LoopEnd::write_failed;
  }
}

}  // namespace pallix::mcp
