// The typical value of a set of measurements (font sizes, baselines, line
// pitches, slopes): robust against the few outliers every page has.
#pragma once

#include <vector>

namespace pallix::engine {

// The middle value (the upper of the two middle ones for an even count);
// `if_empty` when there are no values.
double median_of(std::vector<double> values, double if_empty);

}  // namespace pallix::engine
