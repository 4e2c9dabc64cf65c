// A Host for the protocol core's tests: answers what the test sets up and
// remembers every operation asked of it, in order. No processes, no files:
// the file system it knows is the paths a test puts in `files` and `folders`.
#pragma once

#include <cstdint>
#include <expected>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/host.h"

namespace pallix::protocol::testing {

class FakeHost final : public Host {
 public:
  bool access_on = true;
  std::expected<void, std::string> reach_answer;
  std::expected<EngineRun, std::string> engine_answer = EngineRun{};
  std::int64_t clock = 1'700'000'000;
  std::set<std::string, std::less<>> files;    // paths that exist as regular files
  std::set<std::string, std::less<>> folders;  // paths that exist as directories

  // What was asked, in order: "switch_on", "reach", "exists", "run_engine", "now", "record".
  mutable std::vector<std::string> calls;
  mutable std::vector<std::string> reached_paths;
  mutable std::vector<std::string> engine_arguments;
  mutable std::vector<LogEntry> log;

  bool switch_on() const override {
    calls.emplace_back("switch_on");
    return access_on;
  }
  std::expected<EngineRun, std::string> run_engine(const std::vector<std::string>& args) const override {
    calls.emplace_back("run_engine");
    engine_arguments = args;
    return engine_answer;
  }
  void record(LogEntry entry) const override {
    calls.emplace_back("record");
    log.push_back(std::move(entry));
  }
  std::int64_t now() const override {
    calls.emplace_back("now");
    return clock;
  }
  std::expected<void, std::string> reach(const std::vector<std::string>& paths) const override {
    calls.emplace_back("reach");
    reached_paths = paths;
    return reach_answer;
  }
  bool exists(std::string_view path, PathKind kind) const override {
    calls.emplace_back("exists");
    return (kind == PathKind::file ? files : folders).contains(path);
  }
};

}  // namespace pallix::protocol::testing
