// Scanned pages come out slightly turned: across a wide table the baseline of
// one row drifts by more than the gap between rows. The turn is measured from
// neighbouring words of the same line and taken out before lines are built.
#pragma once

#include "layout/layout_settings.h"
#include "model/page.h"

namespace pallix::engine {

// The slope (dy per dx) along which the page's text lines run; 0 when the
// words give no clear answer.
double text_slope(const Page& page, const SkewSettings& settings);

// Words and rules moved so that lines run level and columns upright (each by
// the turn about the page's top-left corner at its middle, exact enough for
// the few degrees a scan is turned). Only when the slope is clearly not
// level; otherwise the page is left as it is. Returns the slope taken out (0
// when nothing moved).
double level_text(Page& page, const SkewSettings& settings);

// A box found on the levelled page, back where it is on the page itself.
Box unlevel(const Box& box, double slope);

}  // namespace pallix::engine
