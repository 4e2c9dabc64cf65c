// "agent.json": the user's switch that lets assistants use Pallix at all.
// Written by the desktop application (or pallix-agent), read afresh per call.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace pallix::agent_files {

inline constexpr std::string_view kConfigFile = "agent.json";

struct AgentConfig {
  bool enabled = false;
};

// One JSON object; "enabled", when present, a boolean given once. Other members
// are allowed and ignored. The error says what is wrong, for pallix-agent.
std::expected<AgentConfig, std::string> parse_config(std::string_view text);

// True only when `folder`/agent.json reads, parses and says "enabled": true.
// Every failure means off.
bool load_config(const std::string& folder);

}  // namespace pallix::agent_files
