// Rows inside one ruled row of a text table whose rows are not ruled: each
// line of the label column that starts a paragraph in the other columns
// starts a row ("Major | Emissions of 10 tons ... | Utilities, ..."); a label
// line with nothing beside it is a heading row of its own ("Stationary:").
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "model/page.h"

namespace pallix::engine {

// The y (text bottom) at which each row after the first starts, top to
// bottom; empty when the ruled row reads as one row. `label` holds the words
// of the first column, `others` those of each other cell.
std::vector<double> label_led_row_starts(const Page& page, const std::vector<int>& label,
                                         const std::vector<std::vector<int>>& others, const RuledRowSettings& settings);

}  // namespace pallix::engine
