// Page lines cut where they cross the gutter between two columns of text.
// Columns set side by side often share baselines, so the page's lines run
// across the gutter and would read the columns interleaved, line by line.
#pragma once

#include <vector>

#include "model/table.h"

namespace pallix::engine {

// `lines` (of one page) with each line that crosses a gutter cut into one
// line per column; a line is cut where a wide gap in it is clear on the
// lines set close above and below it, or where the type on either side of a
// wide gap differs in size (a small picture's caption beside body text).
// Lines without word places are kept whole.
std::vector<TextLine> split_at_gutters(const std::vector<const TextLine*>& lines);

}  // namespace pallix::engine
