/*
 * Partially sorts its own copy of the values, so the caller's order stays and average cost is
 * linear.
 */
#include "layout/median.h"

#include <algorithm>

namespace pallix::engine {

double median_of(std::vector<double> values, double if_empty) {
  if (values.empty()) return if_empty;
  const auto middle = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace pallix::engine
