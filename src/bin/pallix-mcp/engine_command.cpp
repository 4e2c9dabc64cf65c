/*
 * Copies the arguments in order, swapping in real paths and noting which of them are the input and
 * the output folder.
 */
#include "engine_command.h"

#include <string_view>

namespace pallix::mcp {
namespace {

constexpr std::string_view kOutputFlag = "-o";

const std::string* real_path_of(const std::string& arg, const RealPaths& real_paths) {
  for (const auto& [given, real] : real_paths)
    if (given == arg) return &real;
  return nullptr;
}

}  // namespace

EngineCommand with_real_paths(const std::vector<std::string>& args, const RealPaths& real_paths) {
  EngineCommand command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string* real = real_path_of(args[i], real_paths);
    command.args.push_back(real ? *real : args[i]);
    if (!real) continue;
    if (i == 0) command.input = *real;
    // With "in -o out", "out" at index 2 follows the flag and becomes the output folder if it was
    // checked.
    if (i > 0 && args[i - 1] == kOutputFlag) command.output_folder = *real;
  }
  return command;
}

}  // namespace pallix::mcp
