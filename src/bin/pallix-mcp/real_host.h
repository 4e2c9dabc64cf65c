// The server's one Host: reads the user's settings and grants afresh on every
// call, runs the engine, keeps the activity log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "protocol/host.h"

namespace pallix::mcp {

class RealHost final : public protocol::Host {
 public:
  RealHost(std::string data_dir, std::string engine);
  // Ends every held folder access, in the order they were started.
  ~RealHost() override;
  RealHost(const RealHost&) = delete;
  RealHost& operator=(const RealHost&) = delete;

  bool switch_on() const override;
  std::expected<protocol::EngineRun, std::string> run_engine(const std::vector<std::string>& args) const override;
  std::expected<protocol::EngineRun, std::string> run_engine_within(
      const std::vector<std::string>& args, const protocol::CallContext& context) const override;
  void record(protocol::LogEntry entry) const override;
  std::int64_t now() const override;
  // Ends the accesses of the previous call, opens every granted folder again
  // and keeps it open until the next call, then checks the paths: by the
  // lexical rule, and again after following symbolic links, so a link inside
  // an allowed folder cannot lead the engine elsewhere.
  std::expected<void, std::string> reach(const std::vector<std::string>& paths) const override;
  // A path holding a NUL byte names nothing: the system would read it only up
  // to the NUL, i.e. as some other path.
  bool exists(std::string_view path, protocol::PathKind kind) const override;

  const std::string& data_dir() const { return data_dir_; }
  const std::string& engine() const { return engine_; }
  // How many folder accesses the last reach call holds open.
  std::size_t held_access_count() const;

 private:
  struct Held;  // the folder accesses and checked paths kept from one reach call to the next
  std::string data_dir_;
  std::string engine_;
  // Changed by reach although every Host operation is const: only one thread
  // uses the host (the server's call worker), so this is the single-threaded
  // form of interior mutability.
  std::unique_ptr<Held> held_access_;
};

}  // namespace pallix::mcp
