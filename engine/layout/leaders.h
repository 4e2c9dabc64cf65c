// Dot leaders ("Total sales . . . . . . 1,234"): rows of dots that guide the
// eye from a label to its amount. They are not text of the cell, and as
// phrases they would run across the gutter between the label and the amount.
#pragma once

#include "layout/layout_settings.h"
#include "model/page.h"

namespace pallix::engine {

// The page with leader-only words removed and leader runs trimmed off the ends
// of words (the box shrunk by the share of characters removed).
Page without_leaders(const Page& page, const LeaderSettings& settings);

}  // namespace pallix::engine
