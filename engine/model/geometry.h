// Page geometry in PDF points with the origin at the page's top-left corner,
// y growing downward, as the page looks once it is upright.
#pragma once

#include <algorithm>

namespace pallix::engine {

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 <= x1, y0 <= y1

  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  double cx() const { return (x0 + x1) / 2; }
  double cy() const { return (y0 + y1) / 2; }
  bool empty() const { return x1 <= x0 && y1 <= y0; }

  Box united(const Box& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  friend bool operator==(const Box&, const Box&) = default;
};

// An affine map in PDF's six numbers: x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  // The smallest upright box holding the mapped corners (exact for quarter turns).
  Box map(const Box& box) const {
    const double xs[] = {box.x0, box.x1}, ys[] = {box.y0, box.y1};
    Box out{1e300, 1e300, -1e300, -1e300};
    for (double x : xs) {
      for (double y : ys) {
        const double mx = a * x + c * y + e, my = b * x + d * y + f;
        out = {std::min(out.x0, mx), std::min(out.y0, my), std::max(out.x1, mx), std::max(out.y1, my)};
      }
    }
    return out;
  }
  friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace pallix::engine
