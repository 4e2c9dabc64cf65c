// The answer for a person at a terminal: what was written, each table's verdict
// and every mismatch, in plain lines.
#pragma once

#include <string>

#include "job/file_outcome.h"
#include "job/records.h"

namespace pallix::engine {

std::string file_report(const FileOutcome& outcome);
std::string summary_report(const BatchTotals& totals);

}  // namespace pallix::engine
