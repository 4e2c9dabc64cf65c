// How much of a page a set of boxes covers, counting overlaps once.
#pragma once

#include <vector>

#include "model/geometry.h"

namespace pallix::engine {

// The share (0..1) of the `width` x `height` page under the union of `boxes`,
// each clipped to the page. Scans are often drawn as strips or tiles, and a
// picture may be drawn twice (an image and its mask), so summing would mislead.
double covered_fraction(const std::vector<Box>& boxes, double width, double height);

}  // namespace pallix::engine
