// The checks across statements, as the JSON answer lists them: a folder's in
// its summary record, a file's own in its file record.
#pragma once

#include <vector>

#include "batch/continuity.h"
#include "batch/same_figure.h"
#include "pallix_json/json.h"

namespace pallix::engine {

// [{"kind":"continuity","account":…,"from":…,"to":…,"closing":…,"opening":…,"verdict":…,"gap":[…]}, …,
//  {"kind":"same_figure","label":…,"from":…,"to":…,"period":"2024","values":[…],"verdict":…}, …]
json::Array cross_check_records(const std::vector<ContinuityCheck>& continuity,
                                const std::vector<SameFigureCheck>& same_figures = {});

}  // namespace pallix::engine
