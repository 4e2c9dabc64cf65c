// One PDF through the whole pipeline: read each page, find its tables, check
// the totals, write the workbook, and say what happened.
#pragma once

#include <functional>
#include <string>

#include "job/arguments.h"
#include "job/file_outcome.h"
#include "job/read_pages.h"
#include "job/stages.h"
#include "job/work_pool.h"

namespace pallix::engine {

// `output_stem` is the output path without its extension ("/out/a" for "/out/a.xlsx").
// Never throws: every failure, expected or not, becomes the outcome's error.
// With a `pool`, the pages read from their pictures are recognised on it
// (`progress` is then called on the thread running this file).
FileOutcome convert_file(const std::string& input, const std::string& output_stem, const JobOptions& options,
                         const Stages& stages, const PageProgress& progress = {}, WorkPool* pool = nullptr);

}  // namespace pallix::engine
