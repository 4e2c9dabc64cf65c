// The engine's environment: the server's own, plus the request for page
// reports on standard error that the server reads while the engine runs.
#pragma once

#include <string>
#include <vector>

namespace pallix::mcp {

class EngineEnvironment {
 public:
  // `base` is a null-terminated list of "NAME=value" texts, such as environ.
  explicit EngineEnvironment(char* const* base);
  EngineEnvironment(const EngineEnvironment&) = delete;
  EngineEnvironment& operator=(const EngineEnvironment&) = delete;

  // Null-terminated, for exec; valid while this object lives.
  char* const* data() const { return pointers_.data(); }

 private:
  std::vector<std::string> entries_;
  std::vector<char*> pointers_;
};

}  // namespace pallix::mcp
