// A label on two lines with its figures set between them, centred on the
// label ("Cumul des revenus nets des" / "+/-  16 003 661" / "exercices
// précédents"): the figures' line stands less than a line's height below the
// label's first line, nearer than any two rows can stand. Such a line of
// figures with no label of its own belongs to the row the label opened.
#pragma once

#include "layout/line_cells.h"
#include "model/page.h"

namespace pallix::engine {

// `above` opened the row and holds its label alone; `line` follows `step`
// points lower.
bool figures_centred_on_label(const Page& page, const LineCells& above, const LineCells& line, double step);

}  // namespace pallix::engine
