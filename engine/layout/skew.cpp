#include "layout/skew.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/median.h"

namespace pallix::engine {
namespace {

bool usable(const Box& b, const SkewSettings& s) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) &&
         b.height() > s.min_word_height && b.width() > 0;
}

}  // namespace

double text_slope(const Page& page, const SkewSettings& s) {
  const auto& W = page.words;
  std::vector<double> heights;
  for (const Word& w : W)
    if (usable(w.box, s)) heights.push_back(w.box.height());
  if (heights.size() < static_cast<std::size_t>(s.min_samples)) return 0;
  const double band_height = median_of(std::move(heights), 0);

  // Words by horizontal band, then by x: a word's neighbour on its line is
  // in its own band or the next one up or down, a little to its right.
  struct Entry {
    long band;
    double x0;
    int word;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < static_cast<int>(W.size()); ++i)
    if (usable(W[i].box, s))
      entries.push_back({static_cast<long>(std::floor(W[i].box.cy() / band_height)), W[i].box.x0, i});
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.band != b.band ? a.band < b.band : a.x0 < b.x0; });

  std::vector<double> slopes;
  for (const Entry& e : entries) {
    const Box& a = W[e.word].box;
    const double h = a.height();
    double best_x = 1e300;
    int best = -1;
    for (long band = e.band - 1; band <= e.band + 1; ++band) {
      auto it = std::lower_bound(
          entries.begin(), entries.end(), Entry{band, a.x1 - s.neighbour_overlap * h, 0},
          [](const Entry& x, const Entry& y) { return x.band != y.band ? x.band < y.band : x.x0 < y.x0; });
      for (int seen = 0; it != entries.end() && it->band == band && it->x0 <= a.x1 + s.neighbour_reach * h &&
                         seen < s.neighbours_tried;
           ++it, ++seen) {
        const Box& b = W[it->word].box;
        if (it->word == e.word || std::abs(b.height() - h) > s.same_height * h) continue;
        if (std::min(a.y1, b.y1) - std::max(a.y0, b.y0) < s.vertical_overlap * h) continue;
        if (b.x0 < best_x) {
          best_x = b.x0;
          best = it->word;
        }
        break;
      }
    }
    if (best < 0) continue;
    const Box& b = W[best].box;
    const double dx = b.cx() - a.cx();
    if (dx > h) slopes.push_back((b.cy() - a.cy()) / dx);
  }
  if (slopes.size() < static_cast<std::size_t>(s.min_samples)) return 0;
  return median_of(std::move(slopes), 0);
}

double level_text(Page& page, const SkewSettings& s) {
  const double slope = text_slope(page, s);
  // Below about 0.15 degrees a line drifts less than a point across a page;
  // beyond about 6 degrees this is not a scan's turn but set text.
  if (std::abs(slope) < s.min_slope || std::abs(slope) > s.max_slope) return 0;
  for (Word& w : page.words) {
    if (!usable(w.box, s)) continue;
    const double dy = -slope * w.box.cx();
    w.box.y0 += dy;
    w.box.y1 += dy;
    if (std::isfinite(w.baseline)) w.baseline += dy;
  }
  return slope;
}

Box unlevel(const Box& box, double slope) {
  if (slope == 0 || box.empty()) return box;
  const double dy = slope * box.cx();
  return {box.x0, box.y0 + dy, box.x1, box.y1 + dy};
}

}  // namespace pallix::engine
