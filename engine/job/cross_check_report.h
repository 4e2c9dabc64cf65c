// The checks across the statements of a folder, for a person at a terminal.
#pragma once

#include <string>
#include <vector>

#include "batch/continuity.h"

namespace pallix::engine {

// One line a check: "juni.pdf -> juli.pdf (DE89 …): closing 9.342,66, next opening 9.442,66: MISMATCH".
std::string cross_check_report(const std::vector<ContinuityCheck>& checks);

}  // namespace pallix::engine
