// Reads the engine's standard error as it arrives and picks out its page
// reports; everything else there (diagnostics) is thrown away, as before.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/host.h"

namespace pallix::mcp {

// One line without its line end, if it is a well-formed page report.
std::optional<protocol::EngineProgress> read_progress_line(std::string_view line);

class ProgressLineReader {
 public:
  using Sink = std::function<void(const protocol::EngineProgress&)>;
  explicit ProgressLineReader(Sink sink) : sink_(std::move(sink)) {}

  // Bytes as they came from the pipe, cut anywhere; each whole report line is
  // handed to the sink once its line feed has arrived.
  void feed(std::string_view bytes);

 private:
  // A report is a short line; a longer one is noise, skipped to its end
  // without holding it, so a chatty engine cannot grow the server's memory.
  static constexpr std::size_t kLongestLine = 1024;

  Sink sink_;
  std::string partial_;
  bool skipping_ = false;
};

}  // namespace pallix::mcp
