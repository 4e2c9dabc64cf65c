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

Box moved(const Box& b, double dx, double dy) { return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy}; }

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
  // Turned back about the page's top-left corner, each word moved by what
  // the turn did at its middle: a column of amounts leans by as much as a
  // line does, and across a tall table that is more than the gap between
  // two columns.
  for (Word& w : page.words) {
    if (!usable(w.box, s)) continue;
    const double dx = slope * w.box.cy(), dy = -slope * w.box.cx();
    w.box = moved(w.box, dx, dy);
    if (std::isfinite(w.baseline)) w.baseline += dy;
  }
  // Rules read from the same picture lean with its text: a rule's box is
  // drawn about its middle, so it comes level the same way.
  for (std::vector<Box>* boxes : {&page.horizontal_rules, &page.vertical_rules, &page.fills})
    for (Box& b : *boxes)
      if (std::isfinite(b.cx()) && std::isfinite(b.cy())) b = moved(b, slope * b.cy(), -slope * b.cx());
  return slope;
}

Box unlevel(const Box& box, double slope) {
  if (slope == 0 || box.empty()) return box;
  // The inverse of the turn level_text made, at the box's middle.
  const double scale = 1 / (1 + slope * slope);
  const double cx = (box.cx() - slope * box.cy()) * scale, cy = (box.cy() + slope * box.cx()) * scale;
  return moved(box, cx - box.cx(), cy - box.cy());
}

}  // namespace pallix::engine
