// One PDF through the whole pipeline: read each page, find its tables, check
// the totals, write the workbook, and say what happened.
#pragma once

#include <functional>
#include <string>

#include "job/arguments.h"
#include "job/file_outcome.h"
#include "job/stages.h"

namespace pallix::engine {

// Called after each page with the pages done and the page count.
using PageProgress = std::function<void(int done, int pages)>;

// `output_stem` is the output path without its extension ("/out/a" for "/out/a.xlsx").
// Never throws: every failure, expected or not, becomes the outcome's error.
FileOutcome convert_file(const std::string& input, const std::string& output_stem, const JobOptions& options,
                         const Stages& stages, const PageProgress& progress = {});

}  // namespace pallix::engine
