// The checks across statements, for a person at a terminal.
#pragma once

#include <string>
#include <vector>

#include "batch/continuity.h"
#include "batch/same_figure.h"

namespace pallix::engine {

// One line a check: "juni.pdf -> juli.pdf (DE89 …): closing 9.342,66, next opening 9.442,66: MISMATCH".
std::string cross_check_report(const std::vector<ContinuityCheck>& checks);

// One line a figure: "report_2024.pdf -> report_2025.pdf, "Revenue" 2024: 45,800 and 45,800: TIE", indented by `indent`.
std::string same_figure_report(const std::vector<SameFigureCheck>& checks, const std::string& indent);

}  // namespace pallix::engine
