// Placeholder until the host side lands: every operation refuses.
#include "real_host.h"

namespace pallix::mcp {

struct RealHost::Held {};

RealHost::RealHost(std::string data_dir, std::string engine)
    : data_dir_(std::move(data_dir)), engine_(std::move(engine)), held_access_(std::make_unique<Held>()) {}
RealHost::~RealHost() = default;

bool RealHost::switch_on() const { return false; }
std::expected<agent::EngineRun, std::string> RealHost::run_engine(const std::vector<std::string>&) const {
  return std::unexpected(std::string("not available"));
}
void RealHost::record(agent::LogEntry) const {}
std::int64_t RealHost::now() const { return 0; }
std::expected<void, std::string> RealHost::reach(const std::vector<std::string>&) const {
  return std::unexpected(std::string("not available"));
}

}  // namespace pallix::mcp
