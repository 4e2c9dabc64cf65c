// pallix-mcp: the assistant's server. Finds the shared data folder and the
// engine, then answers one JSON-RPC line at a time on stdin/stdout.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "agent-files/app_paths.h"
#include "executable_path.h"
#include "real_host.h"
#include "stdio_loop.h"

int main() {
  // A peer that closes our stdout must turn the next write into an ordinary
  // error that ends the loop, not a signal that kills the server.
  std::signal(SIGPIPE, SIG_IGN);

  const char* home = std::getenv("HOME");
  const auto data_dir = pallix::agent_files::app_data_dir(home ? std::optional<std::string_view>(home) : std::nullopt);
  if (!data_dir) {
    std::fputs("pallix-mcp: no app data folder\n", stderr);
    return 2;
  }

  std::ios::sync_with_stdio(false);
  {
    const pallix::mcp::RealHost host(*data_dir, pallix::agent_files::engine_path(pallix::mcp::executable_path()));
    pallix::mcp::run_stdio_loop(std::cin, std::cout, host);
  }  // the host lets go of every folder access it still holds
  return 0;
}
