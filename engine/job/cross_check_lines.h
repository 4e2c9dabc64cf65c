// The checks across statements as lines of a workbook's Checks sheet.
#pragma once

#include "batch/continuity.h"
#include "batch/same_figure.h"
#include "model/cross_check.h"

namespace pallix::engine {

CrossCheckLine sheet_line(const SameFigureCheck& check);
CrossCheckLine sheet_line(const ContinuityCheck& check);

}  // namespace pallix::engine
