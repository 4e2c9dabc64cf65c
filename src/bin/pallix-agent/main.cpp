// pallix-agent: switches assistant access on and off, grants and revokes
// folders, and shows the activity log, in the files the server reads.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  pallix::cli::Context context;
  if (const char* home = std::getenv("HOME")) context.home = home;
  std::error_code ec;
  context.cwd = std::filesystem::current_path(ec).string();
  context.self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return pallix::cli::run(args, context, std::cout, std::cerr);
}
