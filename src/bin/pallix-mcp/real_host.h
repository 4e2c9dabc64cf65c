// The server's one Host: reads the user's settings and grants afresh on every
// call, runs the engine, keeps the activity log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "agent/host.h"

namespace pallix::mcp {

class RealHost final : public agent::Host {
 public:
  RealHost(std::string data_dir, std::string engine);
  ~RealHost() override;
  RealHost(const RealHost&) = delete;
  RealHost& operator=(const RealHost&) = delete;

  bool switch_on() const override;
  std::expected<agent::EngineRun, std::string> run_engine(const std::vector<std::string>& args) const override;
  void record(agent::LogEntry entry) const override;
  std::int64_t now() const override;
  std::expected<void, std::string> reach(const std::vector<std::string>& paths) const override;

  const std::string& data_dir() const { return data_dir_; }
  const std::string& engine() const { return engine_; }

 private:
  struct Held;  // the folder accesses kept from one reach call to the next
  std::string data_dir_;
  std::string engine_;
  std::unique_ptr<Held> held_access_;
};

}  // namespace pallix::mcp
