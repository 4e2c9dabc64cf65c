#include "layout/headed_gutters.h"

#include <algorithm>
#include <iterator>

namespace pallix::engine {
namespace {

bool overlaps(const Span& a, double x0, double x1) { return a.x1 > x0 && a.x0 < x1; }

// One heading's stack: a figure stands under it when it overlaps the heading
// and not its neighbour on the other side.
struct Stack {
  int figures = 0;
  double x0 = 1e300, x1 = -1e300;
};

Stack stack_under(const std::vector<Span>& figures, const Box& heading, const Box& neighbour) {
  Stack s;
  for (const Span& f : figures) {
    if (!overlaps(f, heading.x0, heading.x1) || overlaps(f, neighbour.x0, neighbour.x1)) continue;
    ++s.figures;
    s.x0 = std::min(s.x0, f.x0);
    s.x1 = std::max(s.x1, f.x1);
  }
  return s;
}

bool already_apart(const std::vector<Span>& gutters, const Box& left, const Box& right) {
  return std::any_of(gutters.begin(), gutters.end(), [&](const Span& g) {
    const double mid = (g.x0 + g.x1) / 2;
    return mid > left.cx() && mid < right.cx();
  });
}

}  // namespace

std::vector<Span> add_headed_gutters(const std::vector<Line>& lines, int first, int data, int last,
                                     std::vector<Span> gutters, double font_size, const GutterSettings& settings) {
  std::vector<Span> figures;
  for (int i = data; i <= last; ++i)
    for (const Chunk& c : lines[i].chunks)
      if (c.numeric) figures.push_back({c.box.x0, c.box.x1});
  // Two figures make a stack; one alone may be a stray number under a heading.
  constexpr int kMinStack = 2;
  const double min_width = settings.min_width * font_size;
  for (int h = std::max(first, 0); h < data; ++h) {
    const Line& heading = lines[h];
    for (size_t k = 0; k + 1 < heading.chunks.size(); ++k) {
      const Box& left = heading.chunks[k].box;
      const Box& right = heading.chunks[k + 1].box;
      if (already_apart(gutters, left, right)) continue;
      const Stack l = stack_under(figures, left, right), r = stack_under(figures, right, left);
      if (l.figures < kMinStack || r.figures < kMinStack) continue;
      // The gutter is where both the headings and the figures leave room.
      const Span gap{std::max(left.x1, l.x1), std::min(right.x0, r.x0)};
      if (gap.x1 - gap.x0 < min_width) continue;
      if (std::any_of(figures.begin(), figures.end(), [&](const Span& f) { return overlaps(f, gap.x0, gap.x1); }))
        continue;
      gutters.push_back(gap);
    }
  }
  std::sort(gutters.begin(), gutters.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
  return gutters;
}

std::vector<Span> split_under_lone_headings(const std::vector<Line>& lines, int first, int data,
                                            std::vector<Span> gutters, double font_size,
                                            const GutterSettings& settings) {
  const double min_width = settings.min_width * font_size;
  for (int h = std::max(first, 0); h < data; ++h) {
    const std::vector<Chunk>& chunks = lines[h].chunks;
    if (chunks.size() < 3) continue;
    for (size_t k = 1; k + 1 < chunks.size(); ++k) {
      const Chunk& c = chunks[k];
      const auto g = std::find_if(gutters.begin(), gutters.end(), [&](const Span& s) {
        return s.x0 + min_width <= c.box.x0 && c.box.x1 + min_width <= s.x1;
      });
      if (g == gutters.end()) continue;
      // Only between two columns headed on the same line: a heading set far
      // left of its narrow column of figures stands in a gutter too.
      const double left_edge = g == gutters.begin() ? -1e300 : std::prev(g)->x1;
      const double right_edge = std::next(g) == gutters.end() ? 1e300 : std::next(g)->x0;
      const Box& before = chunks[k - 1].box;
      const Box& after = chunks[k + 1].box;
      if (!(before.x1 > left_edge && before.x0 < g->x0) || !(after.x0 < right_edge && after.x1 > g->x1)) continue;
      const Span right{c.box.x1, g->x1};
      g->x1 = c.box.x0;
      gutters.insert(g + 1, right);
    }
  }
  return gutters;
}

}  // namespace pallix::engine
