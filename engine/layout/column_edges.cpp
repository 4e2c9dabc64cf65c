#include "layout/column_edges.h"

#include <algorithm>

namespace pallix::engine {
namespace {

struct Event {
  double x;
  int delta;
};

// Maximal ranges (inside [lo, hi]) where at most `allowed` pieces overlap.
std::vector<Span> sparse_ranges(const std::vector<Span>& pieces, int allowed, double lo, double hi) {
  std::vector<Event> ev;
  ev.reserve(pieces.size() * 2);
  for (const Span& p : pieces) {
    ev.push_back({p.x0, +1});
    ev.push_back({p.x1, -1});
  }
  std::sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
    return a.x != b.x ? a.x < b.x : a.delta > b.delta;  // touching pieces leave no gap
  });
  std::vector<Span> out;
  int depth = 0;
  double start = lo;
  bool open = true;  // inside a sparse range
  for (const Event& e : ev) {
    const int next = depth + e.delta;
    if (open && next > allowed) {
      if (e.x > start) out.push_back({start, std::min(e.x, hi)});
      open = false;
    } else if (!open && next <= allowed) {
      start = e.x;
      open = true;
    }
    depth = next;
  }
  if (open && hi > start) out.push_back({start, hi});
  return out;
}

}  // namespace

std::vector<Span> find_gutters(const std::vector<std::vector<Span>>& rows, double font_size,
                               const GutterSettings& settings) {
  std::vector<Span> pieces;
  for (const auto& row : rows)
    for (const Span& s : row) pieces.push_back(s);
  if (pieces.empty()) return {};
  double lo = pieces.front().x0, hi = pieces.front().x1;
  for (const Span& p : pieces) {
    lo = std::min(lo, p.x0);
    hi = std::max(hi, p.x1);
  }
  const double min_width = settings.min_width * font_size;
  // A long table may have a row or two whose piece runs through a gutter; a
  // short one must be clean.
  const int n = static_cast<int>(rows.size());
  const int allowed = n >= 10 ? std::min(3, n / 10) : 0;

  std::vector<Span> out;
  for (const Span& g : sparse_ranges(pieces, allowed, lo, hi)) {
    // Pieces that start or end inside the range are content of a sparse
    // column, not crossers: only the parts no such piece touches are gutters.
    std::vector<Span> partial;
    for (const Span& p : pieces)
      if (p.x1 > g.x0 && p.x0 < g.x1 && !(p.x0 <= g.x0 && p.x1 >= g.x1)) partial.push_back(p);
    if (partial.empty()) {
      if (g.x1 - g.x0 >= min_width && g.x0 > lo && g.x1 < hi) out.push_back(g);
      continue;
    }
    for (const Span& s : sparse_ranges(partial, 0, g.x0, g.x1))
      if (s.x1 - s.x0 >= min_width && s.x0 > lo && s.x1 < hi) out.push_back(s);
  }
  std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
  return out;
}

int column_at(const std::vector<Span>& gutters, double x) {
  int c = 0;
  for (const Span& g : gutters) {
    if (x < (g.x0 + g.x1) / 2) break;
    ++c;
  }
  return c;
}

}  // namespace pallix::engine
