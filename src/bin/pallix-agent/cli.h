// The command line of pallix-agent: which command, its help, its errors.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pallix::cli {

// What the commands need from the process, passed in so nothing is global.
struct Context {
  std::optional<std::string> home;  // HOME, when set
  std::string cwd;                  // for relative folder arguments
  std::string self;                 // this program's path; pallix-mcp sits beside it
};

// 0 on success, 1 when the command failed, 2 when it was used wrongly.
int run(const std::vector<std::string>& args, const Context& context, std::ostream& out, std::ostream& err);

}  // namespace pallix::cli
