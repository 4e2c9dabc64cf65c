#include "ocr/dark_fills.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

#include "ocr/text_recogniser.h"

namespace pallix::engine {
namespace {

// One byte a pixel, 1 where set.
struct Mask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bits;

  std::uint8_t& at(int x, int y) {
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
  std::uint8_t at(int x, int y) const {
    return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Erosion (`all`) or dilation by a square 2*reach+1 pixels wide, done as a
// pass along the rows and one down the columns, each keeping a running count
// of the set pixels in its window (outside the image none are set).
Mask by_square(const Mask& in, int reach, bool all) {
  const int w = in.width, h = in.height;
  const int window = 2 * reach + 1;
  auto decide = [all, window](int count) -> std::uint8_t { return all ? count == window : count > 0; };
  Mask across{w, h, std::vector<std::uint8_t>(in.bits.size())};
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &in.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
    std::uint8_t* out = &across.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
    int count = 0;
    for (int x = 0; x < std::min(reach, w); ++x) count += row[x];
    for (int x = 0; x < w; ++x) {
      if (x + reach < w) count += row[x + reach];
      if (x - reach - 1 >= 0) count -= row[x - reach - 1];
      out[x] = decide(count);
    }
  }
  Mask out{w, h, std::vector<std::uint8_t>(in.bits.size())};
  std::vector<int> count(static_cast<std::size_t>(w), 0);
  auto row_of = [&](const Mask& m, int y) { return &m.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)]; };
  for (int y = 0; y < std::min(reach, h); ++y) {
    const std::uint8_t* r = row_of(across, y);
    for (int x = 0; x < w; ++x) count[static_cast<std::size_t>(x)] += r[x];
  }
  for (int y = 0; y < h; ++y) {
    if (y + reach < h) {
      const std::uint8_t* r = row_of(across, y + reach);
      for (int x = 0; x < w; ++x) count[static_cast<std::size_t>(x)] += r[x];
    }
    if (y - reach - 1 >= 0) {
      const std::uint8_t* r = row_of(across, y - reach - 1);
      for (int x = 0; x < w; ++x) count[static_cast<std::size_t>(x)] -= r[x];
    }
    std::uint8_t* o = &out.bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
    for (int x = 0; x < w; ++x) o[x] = decide(count[static_cast<std::size_t>(x)]);
  }
  return out;
}

// Each part of `fills` that holds a pixel of `seeds` (4-connected), by
// number from 1; 0 elsewhere. `parts` is set to how many there are.
std::vector<std::int32_t> parts_grown_from(const Mask& seeds, const Mask& fills, int& parts) {
  std::vector<std::int32_t> label(fills.bits.size(), 0);
  auto at = [&](int x, int y) -> std::int32_t& {
    return label[static_cast<std::size_t>(y) * static_cast<std::size_t>(fills.width) + static_cast<std::size_t>(x)];
  };
  parts = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < fills.height; ++y)
    for (int x = 0; x < fills.width; ++x) {
      if (!seeds.at(x, y) || !fills.at(x, y) || at(x, y)) continue;
      at(x, y) = ++parts;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : kSteps) {
          const int nx = px + step[0], ny = py + step[1];
          if (nx < 0 || ny < 0 || nx >= fills.width || ny >= fills.height) continue;
          if (!fills.at(nx, ny) || at(nx, ny)) continue;
          at(nx, ny) = parts;
          stack.push_back({nx, ny});
        }
      }
    }
  return label;
}

// Paper enclosed by a fill (the light letters the closing did not take in
// whole) joins the fill around it. Looked for inside each fill's bounds
// only: paper that reaches them is open.
void take_in_holes(std::vector<std::int32_t>& label, int width, int parts) {
  struct Bounds {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
  };
  std::vector<Bounds> bounds(static_cast<std::size_t>(parts) + 1);
  const int height = static_cast<int>(label.size() / static_cast<std::size_t>(width));
  auto index = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (const std::int32_t p = label[index(x, y)]) {
        Bounds& b = bounds[static_cast<std::size_t>(p)];
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
  std::vector<std::size_t> stack, region;
  for (std::int32_t p = 1; p <= parts; ++p) {
    const Bounds& b = bounds[static_cast<std::size_t>(p)];
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(b.x1 - b.x0 + 1) * static_cast<std::size_t>(b.y1 - b.y0 + 1), 0);
    auto seen_at = [&](int x, int y) -> std::uint8_t& {
      return seen[static_cast<std::size_t>(y - b.y0) * static_cast<std::size_t>(b.x1 - b.x0 + 1) +
                  static_cast<std::size_t>(x - b.x0)];
    };
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        if (label[index(x, y)] || seen_at(x, y)) continue;
        bool open = false;
        region.clear();
        seen_at(x, y) = 1;
        stack.push_back(index(x, y));
        while (!stack.empty()) {
          const std::size_t i = stack.back();
          stack.pop_back();
          region.push_back(i);
          const int px = static_cast<int>(i % static_cast<std::size_t>(width));
          const int py = static_cast<int>(i / static_cast<std::size_t>(width));
          constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
          for (const auto& step : kSteps) {
            const int nx = px + step[0], ny = py + step[1];
            if (nx < b.x0 || ny < b.y0 || nx > b.x1 || ny > b.y1) {
              open = true;
              continue;
            }
            if (label[index(nx, ny)] || seen_at(nx, ny)) continue;
            seen_at(nx, ny) = 1;
            stack.push_back(index(nx, ny));
          }
        }
        if (!open)
          for (const std::size_t i : region) label[i] = p;
      }
  }
}

// How much lighter or darker than its fill a pixel of text on it is.
constexpr int kTextContrast = 50;
// Light text covers at least this part (1 in so many pixels) of a fill
// that carries any.
constexpr long kTextShare = 400;
// Rules and borders drawn over a band outweigh its light text by at most
// this much; dark text on a band outweighs a few light specks by far more.
constexpr long kRulesToText = 8;

// Of each fill that carries text lighter than itself, its own shade (its
// median grey); -1 for the others: a band of mid grey may carry black text,
// which reads as it is.
std::vector<int> shades_under_light_text(const std::vector<std::int32_t>& label, int parts,
                                const std::vector<std::uint8_t>& grey) {
  std::vector<std::vector<int>> histogram(static_cast<std::size_t>(parts) + 1, std::vector<int>(256, 0));
  for (std::size_t i = 0; i < label.size(); ++i)
    if (label[i]) ++histogram[static_cast<std::size_t>(label[i])][grey[i]];
  std::vector<int> shade(static_cast<std::size_t>(parts) + 1, -1);
  for (int p = 1; p <= parts; ++p) {
    const std::vector<int>& h = histogram[static_cast<std::size_t>(p)];
    long total = 0;
    for (const int n : h) total += n;
    int median = 0;
    for (long seen = 0; median < 256 && (seen += h[static_cast<std::size_t>(median)]) * 2 < total;) ++median;
    long lighter = 0, darker = 0;
    for (int g = 0; g < 256; ++g) {
      if (g > median + kTextContrast) lighter += h[static_cast<std::size_t>(g)];
      if (g < median - kTextContrast) darker += h[static_cast<std::size_t>(g)];
    }
    // The fill's own rules and borders are darker still, so the dark side
    // is only weighed against the light.
    if (lighter * kTextShare >= total && lighter * kRulesToText > darker) shade[static_cast<std::size_t>(p)] = median;
  }
  return shade;
}

int reach_of(double points, double pixels_per_point) {
  return std::max(1, static_cast<int>(std::lround(points * pixels_per_point / 2)));
}

}  // namespace

void lighten_dark_fills(std::uint8_t* bgrx, int width, int height, int bytes_per_row, double pixels_per_point,
                        const DarkFillSettings& settings) {
  if (!bgrx || width < 1 || height < 1 || bytes_per_row / 4 < width || !(pixels_per_point > 0)) return;
  auto pixel = [&](int x, int y) {
    return bgrx + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytes_per_row) + 4 * static_cast<std::size_t>(x);
  };
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  Mask dark{width, height, std::vector<std::uint8_t>(grey.size())};
  bool any = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t g = grey_of(pixel(x, y));
      grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = g;
      any |= (dark.at(x, y) = g < settings.fill_level);
    }
  if (!any) return;
  const Mask seeds = by_square(dark, reach_of(settings.solid, pixels_per_point), true);
  if (std::ranges::find(seeds.bits, 1) == seeds.bits.end()) return;
  // Opened, the fill loses the strokes of dark text and the rules; closed,
  // it takes in the light letters printed on it.
  const int stroke = reach_of(settings.stroke, pixels_per_point), gap = reach_of(settings.letter_gap, pixels_per_point);
  const Mask body = by_square(by_square(dark, stroke, true), stroke, false);
  const Mask fills = by_square(by_square(body, gap, false), gap, true);
  int parts = 0;
  std::vector<std::int32_t> label = parts_grown_from(seeds, fills, parts);
  if (parts == 0) return;
  take_in_holes(label, width, parts);
  const std::vector<int> shade = shades_under_light_text(label, parts, grey);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::int32_t part = label[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      if (!part || shade[static_cast<std::size_t>(part)] < 0) continue;
      // The fill's shade becomes white and white becomes black; what is
      // darker than the fill (its rules) goes with the paper.
      const int fill = shade[static_cast<std::size_t>(part)];
      std::uint8_t* p = pixel(x, y);
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(std::clamp((255 - p[c]) * 255 / std::max(1, 255 - fill), 0, 255));
    }
}

}  // namespace pallix::engine
