// The engine's command line as it is run: every path the reach check resolved
// handed over as the place it really leads to, so a link swapped after the
// check cannot send the engine elsewhere.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pallix::mcp {

// A path as the assistant gave it, and where it really led when it was checked.
using RealPaths = std::vector<std::pair<std::string, std::string>>;

struct EngineCommand {
  std::vector<std::string> args;
  std::string input;          // the real input (first argument), empty unless it was checked
  std::string output_folder;  // the real output folder (after "-o"), empty unless it was checked
};

// `args` in the engine's form (input -o output ...) with each argument that
// equals a checked path replaced by its real path. Only checked paths become
// the engine's input and output places.
EngineCommand with_real_paths(const std::vector<std::string>& args, const RealPaths& real_paths);

}  // namespace pallix::mcp
