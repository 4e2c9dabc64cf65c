#include "pdf/covered_area.h"

#include <algorithm>

namespace pallix::engine {

double covered_fraction(const std::vector<Box>& boxes, double width, double height) {
  if (width <= 0 || height <= 0) return 0;
  std::vector<Box> clipped;
  for (const Box& b : boxes) {
    const Box c{std::max(b.x0, 0.0), std::max(b.y0, 0.0), std::min(b.x1, width), std::min(b.y1, height)};
    if (c.x1 > c.x0 && c.y1 > c.y0) clipped.push_back(c);
  }
  // Strips between consecutive distinct x edges: within one strip the covered
  // height is the union of the y spans of the boxes crossing it. Pages draw few
  // images, so the quadratic cost does not matter.
  std::vector<double> xs;
  for (const Box& b : clipped) {
    xs.push_back(b.x0);
    xs.push_back(b.x1);
  }
  std::ranges::sort(xs);
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  double area = 0;
  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const double left = xs[i], right = xs[i + 1];
    spans.clear();
    for (const Box& b : clipped)
      if (b.x0 <= left && b.x1 >= right) spans.emplace_back(b.y0, b.y1);
    std::ranges::sort(spans);
    double covered = 0, top = 0, bottom = -1;
    for (const auto& [y0, y1] : spans) {
      if (y0 > bottom) {
        if (bottom > top) covered += bottom - top;
        top = y0;
        bottom = y1;
      } else {
        bottom = std::max(bottom, y1);
      }
    }
    if (bottom > top) covered += bottom - top;
    area += covered * (right - left);
  }
  return std::min(1.0, area / (width * height));
}

}  // namespace pallix::engine
