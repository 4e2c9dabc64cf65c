/*
 * Finds the device bounds of an image and inverts affine transforms, so device points can be
 * mapped back.
 */
#include "pdf/device_geometry.h"

#include <algorithm>

namespace pallix::engine {

Box image_box(GfxState* state) {
  // Under rotation or skew any corner of the unit square can be the outermost, so all four count.
  double xs[4], ys[4];
  state->transform(0, 0, &xs[0], &ys[0]);
  state->transform(1, 0, &xs[1], &ys[1]);
  state->transform(0, 1, &xs[2], &ys[2]);
  state->transform(1, 1, &xs[3], &ys[3]);
  return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
          *std::max_element(ys, ys + 4)};
}

Transform inverse(const Transform& t) {
  const double det = t.a * t.d - t.b * t.c;
  // A singular matrix has no inverse; a default Transform comes back.
  if (det == 0) return {};
  const double a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
  return {a, b, c, d, -(a * t.e + c * t.f), -(b * t.e + d * t.f)};
}

Transform back_to_user_space(const double* m) { return inverse({m[0], m[1], m[2], m[3], m[4], m[5]}); }

}  // namespace pallix::engine
