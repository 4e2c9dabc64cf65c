// pallix-core: reads the command line into a job and runs it; everything else
// lives in the engine's libraries, where the tests reach it.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "job/arguments.h"
#include "job/progress_report.h"
#include "job/run_job.h"
#include "job/stages.h"
#include "pallix_json/engine_progress_keys.h"
#include "pdf/poppler_setup.h"

int main(int argc, char** argv) {
  using namespace pallix::engine;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  auto parsed = parse_arguments(args);
  if (!parsed) {
    std::cerr << "pallix-core: " << parsed.error() << '\n';
    return kBadArguments;
  }
  switch (parsed->command) {
    case Command::help:
      std::cout << usage_text();
      return 0;
    case Command::version:
      std::cout << version_text();
      return 0;
    case Command::convert:
      break;
  }
  prepare_pdf_reading();
  const bool report_progress = progress_lines_wanted(std::getenv(pallix::engine_progress::kEnvironmentVariable));
  return run_job(parsed->options, standard_stages(),
                 {std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, report_progress});
}
