#include "engine_environment.h"

#include <string_view>

#include "pallix_json/engine_progress_keys.h"

namespace pallix::mcp {

EngineEnvironment::EngineEnvironment(char* const* base) {
  const std::string assignment = std::string(engine_progress::kEnvironmentVariable) + "=";
  for (char* const* entry = base; entry && *entry; ++entry) {
    // Whatever the server itself was given for the variable, the engine gets ours.
    if (!std::string_view(*entry).starts_with(assignment)) entries_.emplace_back(*entry);
  }
  entries_.push_back(assignment + "1");
  for (std::string& entry : entries_) pointers_.push_back(entry.data());
  pointers_.push_back(nullptr);
}

}  // namespace pallix::mcp
