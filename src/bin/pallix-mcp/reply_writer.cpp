/*
 * Holds one mutex across the write, the flush and the failure check, so failed() on another thread
 * never sees a half-finished line's state.
 */
#include "reply_writer.h"

namespace pallix::mcp {

bool ReplyWriter::write_line(std::string_view line) {
  const std::lock_guard lock(mutex_);
  if (failed_) return false;
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.put('\n');
  out_.flush();
  // The flag is sticky: the guard above returns before touching the stream again.
  failed_ = !out_;
  return !failed_;
}

bool ReplyWriter::failed() const {
  const std::lock_guard lock(mutex_);
  return failed_;
}

}  // namespace pallix::mcp
