// The protocol core's only seam to the outside world. The server implements it
// as RealHost; tests implement it with fakes, so the core runs with no processes
// and no files.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::protocol {

// One tool call in the activity log; fields in the order they are written.
struct LogEntry {
  std::int64_t ts = 0;
  std::string tool;
  std::uint32_t files = 0;
  std::uint32_t written = 0;
  std::string out;
  friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// What the engine printed on standard output, split into lines, and how it ended
// (its exit status, or -1 when a signal ended it). A cancelled run was stopped
// on the assistant's word; its lines are what the engine had finished by then.
struct EngineRun {
  std::vector<std::string> lines;
  std::int32_t exit_code = 0;
  std::int32_t signal = 0;     // the signal that ended it, 0 when it exited
  bool out_of_memory = false;  // it was ended after using up the memory it may take
  bool cancelled = false;      // stopped because the assistant cancelled the call
};

// How far the engine has come: `page` of `pages` done in file `file` of `files`.
struct EngineProgress {
  std::int32_t file = 0;
  std::int32_t files = 0;
  std::int32_t page = 0;
  std::int32_t pages = 0;
  friend bool operator==(const EngineProgress&, const EngineProgress&) = default;
};

// What one running tool call lends its engine run: a descriptor that becomes
// readable once the assistant cancels the call (-1: the call cannot be
// cancelled), and where the engine's page reports go (empty: nobody listens).
// The core only carries the descriptor; it never reads it.
struct CallContext {
  int cancel_fd = -1;
  std::function<void(const EngineProgress&)> progress;
};

// What a tool's input must be: a regular file for one PDF, a directory for a batch.
enum class PathKind { file, folder };

class Host {
 public:
  virtual ~Host() = default;

  // Whether the user has switched assistant access on; read afresh every time.
  virtual bool switch_on() const = 0;
  // Runs the engine once with these arguments; an error is a message for the assistant.
  virtual std::expected<EngineRun, std::string> run_engine(const std::vector<std::string>& args) const = 0;
  // The same within a call that can be cancelled and reports progress. A host
  // that can do neither runs the engine to its end.
  virtual std::expected<EngineRun, std::string> run_engine_within(const std::vector<std::string>& args,
                                                                  const CallContext& /*context*/) const {
    return run_engine(args);
  }
  // Appends to the activity log; failures are the host's own business.
  virtual void record(LogEntry entry) const = 0;
  // Whole seconds since the Unix epoch, 0 before it.
  virtual std::int64_t now() const = 0;
  // Nothing when every path lies in an allowed place, else the refusal text.
  virtual std::expected<void, std::string> reach(const std::vector<std::string>& paths) const = 0;
  // Whether `path` names an existing entry of this kind, following symbolic links.
  virtual bool exists(std::string_view path, PathKind kind) const = 0;
};

}  // namespace pallix::protocol
