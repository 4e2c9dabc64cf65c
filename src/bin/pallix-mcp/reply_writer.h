// The server's one way onto standard output: each line goes out whole, with
// its line feed, and is flushed before the next one may start, whichever
// thread writes it, so replies and notifications never interleave.
#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace pallix::mcp {

class ReplyWriter {
 public:
  explicit ReplyWriter(std::ostream& out) : out_(out) {}

  // False once any write or flush has failed; after that nothing more is written.
  bool write_line(std::string_view line);
  bool failed() const;

 private:
  std::ostream& out_;
  mutable std::mutex mutex_;
  bool failed_ = false;
};

}  // namespace pallix::mcp
