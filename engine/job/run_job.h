// Runs a whole conversion job: finds the inputs, makes the output folder,
// converts each PDF and answers as it goes.
#pragma once

#include <ostream>

#include "job/arguments.h"
#include "job/stages.h"

namespace pallix::engine {

struct JobStreams {
  std::ostream& out;  // the answer: JSON lines, or the readable report
  std::ostream& err;  // diagnostics and the progress bar
  bool err_is_terminal = false;
  bool report_progress = false;  // a line per page on `err` for the program that started us
};

enum ExitStatus : int { kAllConverted = 0, kSomeNotConverted = 1, kBadArguments = 2 };

// Returns the process's exit status.
int run_job(const JobOptions& options, const Stages& stages, JobStreams streams);

}  // namespace pallix::engine
