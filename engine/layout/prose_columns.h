// Running text set in a column beside a table shares the table's text lines
// (same baselines) and would read as one more column. Justified text gives
// itself away: line after line starts and ends at the same x; ragged text
// too: line after line starts at the same x and breaks where the next word
// would not have fitted, carrying the sentence on.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/text_lines.h"
#include "model/page.h"

namespace pallix::engine {

// Moves the chunks of such text columns out of `lines` into `prose` (one line
// per column and baseline), and drops lines left empty.
void split_prose_columns(const Page& page, std::vector<Line>& lines, std::vector<Line>& prose,
                         const LayoutSettings& settings);

}  // namespace pallix::engine
