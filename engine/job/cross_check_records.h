// The checks across the statements of a folder, as the summary record lists them.
#pragma once

#include <vector>

#include "batch/continuity.h"
#include "pallix_json/json.h"

namespace pallix::engine {

// [{"kind":"continuity","account":…,"from":…,"to":…,"closing":…,"opening":…,"verdict":…,"gap":[…]}, …]
json::Array cross_check_records(const std::vector<ContinuityCheck>& checks);

}  // namespace pallix::engine
