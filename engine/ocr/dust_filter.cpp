/*
 * Cleans a page image in place by taking a grey copy, then writing each pixel as the median of its
 * 3 x 3 neighbourhood in that copy, so results already written never feed later medians.
 */
#include "ocr/dust_filter.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pallix::engine {
namespace {

void sort2(std::uint8_t& a, std::uint8_t& b) {
  const std::uint8_t lo = std::min(a, b), hi = std::max(a, b);
  a = lo;
  b = hi;
}

// Median of nine by a fixed network of exchanges (no branches on the data).
std::uint8_t median9(std::uint8_t v[9]) {
  // The first nine exchanges sort each group of three; the rest narrow the middle value down to
  // v[4].
  sort2(v[1], v[2]);
  sort2(v[4], v[5]);
  sort2(v[7], v[8]);
  sort2(v[0], v[1]);
  sort2(v[3], v[4]);
  sort2(v[6], v[7]);
  sort2(v[1], v[2]);
  sort2(v[4], v[5]);
  sort2(v[7], v[8]);
  sort2(v[0], v[3]);
  sort2(v[5], v[8]);
  sort2(v[4], v[7]);
  sort2(v[3], v[6]);
  sort2(v[1], v[4]);
  sort2(v[2], v[5]);
  sort2(v[4], v[7]);
  // Argument order matters: the smaller value lands in the first argument, here v[4].
  sort2(v[4], v[2]);
  sort2(v[6], v[4]);
  sort2(v[4], v[2]);
  return v[4];
}

}  // namespace

void remove_specks(std::uint8_t* bgrx, int width, int height, int bytes_per_row) {
  if (!bgrx || width < 1 || height < 1 || bytes_per_row / 4 < width) return;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const auto stride = static_cast<std::size_t>(bytes_per_row);
  std::vector<std::uint8_t> g(w * h);
  for (std::size_t y = 0; y < h; ++y)
    for (std::size_t x = 0; x < w; ++x) g[y * w + x] = grey_of(bgrx + y * stride + 4 * x);
  for (std::size_t y = 0; y < h; ++y) {
    // Rows and columns beyond the edge repeat the edge.
    const std::size_t ya = y > 0 ? y - 1 : 0, yb = y + 1 < h ? y + 1 : y;
    for (std::size_t x = 0; x < w; ++x) {
      const std::size_t xa = x > 0 ? x - 1 : 0, xb = x + 1 < w ? x + 1 : x;
      // A lone dark corner pixel fills four of the nine places, so it is still outvoted.
      std::uint8_t v[9] = {g[ya * w + xa], g[ya * w + x],  g[ya * w + xb], g[y * w + xa], g[y * w + x],
                           g[y * w + xb],  g[yb * w + xa], g[yb * w + x],  g[yb * w + xb]};
      std::uint8_t* p = bgrx + y * stride + 4 * x;
      // The fourth byte keeps its value.
      p[0] = p[1] = p[2] = median9(v);
    }
  }
}

}  // namespace pallix::engine
