/*
 * Turns the page's thin boxes into straight rules, then turns rules that meet into grids with
 * merged cells. Pieces are first joined along their line, so that a dashed stroke acts as one rule
 * when crossings are sought. Rules that touch, directly or through others, form one group, and
 * each group with enough lines gets its own boundaries. A second grouping then fuses neighbouring
 * cells wherever too little of the line between them is drawn.
 */
#include "layout/ruling_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pallix::engine {
namespace {

bool finite(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

// Each position is compared with the one before it, not with the group's first, so a group can
// spread wider than same_line: with a tolerance of 0.5, positions 10, 10.4 and 10.8 are one line.
// The result is sorted by at, then from, the order Rules promises.
std::vector<Segment> join_collinear(std::vector<Segment> segs, const RulingSettings& tol) {
  std::sort(segs.begin(), segs.end(),
            [](const Segment& a, const Segment& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
  // Group by position first (a sweep over sorted centres), then join along the line.
  std::vector<Segment> out;
  std::size_t i = 0;
  while (i < segs.size()) {
    std::size_t j = i + 1;
    while (j < segs.size() && segs[j].at - segs[j - 1].at <= tol.same_line) ++j;
    std::vector<Segment> group(segs.begin() + i, segs.begin() + j);
    std::sort(group.begin(), group.end(), [](const Segment& a, const Segment& b) { return a.from < b.from; });
    double at_sum = 0;
    int n = 0;
    // The loop meets this first segment again and joins it to itself, which is what counts it in
    // at_sum and n.
    Segment cur = group.front();
    for (const Segment& s : group) {
      if (s.from <= cur.to + tol.join_gap) {
        // A short piece may lie inside a longer one, so the end must not move back: [0, 50]
        // followed by [10, 20] still ends at 50.
        cur.to = std::max(cur.to, s.to);
        at_sum += s.at;
        ++n;
      } else {
        cur.at = at_sum / n;
        out.push_back(cur);
        cur = s;
        at_sum = s.at;
        n = 1;
      }
    }
    cur.at = at_sum / n;
    out.push_back(cur);
    i = j;
  }
  // Joined pieces leave a group ordered by from, and their averaged positions may differ, so the
  // order by position has to be restored.
  std::sort(out.begin(), out.end(),
            [](const Segment& a, const Segment& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
  return out;
}

// Disjoint sets over 0 to n-1, with paths shortened during find. Sets are linked without regard to
// size or index, so a root is only a label and says nothing about which member comes first.
struct UnionFind {
  std::vector<int> parent;
  explicit UnionFind(int n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int find(int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  }
  void unite(int a, int b) { parent[find(a)] = find(b); }
};

// Averages each chain of positions whose neighbours lie within tol: 10, 11 and 30 with a tol of 2
// give 10.5 and 30.
std::vector<double> cluster_positions(std::vector<double> v, double tol) {
  std::sort(v.begin(), v.end());
  std::vector<double> out;
  std::size_t i = 0;
  while (i < v.size()) {
    std::size_t j = i + 1;
    double sum = v[i];
    while (j < v.size() && v[j] - v[j - 1] <= tol) sum += v[j++];
    out.push_back(sum / static_cast<double>(j - i));
    i = j;
  }
  return out;
}

// How much of [from, to] the segments at `at` (within tolerance) cover.
double covered_fraction(const std::vector<const Segment*>& segs, double at, double from, double to,
                        const RulingSettings& tol) {
  // An edge without length counts as drawn, which keeps its cells apart and avoids dividing by
  // zero below.
  if (to <= from) return 1;
  std::vector<std::pair<double, double>> parts;
  for (const Segment* s : segs)
    if (std::abs(s->at - at) <= tol.meet_gap) {
      const double a = std::max(from, s->from), b = std::min(to, s->to);
      if (b > a) parts.emplace_back(a, b);
    }
  std::sort(parts.begin(), parts.end());
  // Only the part beyond reach is added, so overlaps count once: over [0, 10], pieces [0, 6] and
  // [4, 10] add 6 and then 4, giving 1.
  double total = 0, reach = from;
  for (auto [a, b] : parts) {
    a = std::max(a, reach);
    if (b > a) {
      total += b - a;
      reach = b;
    }
  }
  return total / (to - from);
}

// Needs at least one segment in each list, since the first and last boundaries are read unchecked;
// find_grids sees to that.
Grid build_grid(const std::vector<const Segment*>& hs, const std::vector<const Segment*>& vs,
                const RulingSettings& tol) {
  Grid g;
  std::vector<double> xs, ys;
  double hx0 = 1e300, hx1 = -1e300, vy0 = 1e300, vy1 = -1e300;
  for (const Segment* v : vs) {
    xs.push_back(v->at);
    vy0 = std::min(vy0, v->from);
    vy1 = std::max(vy1, v->to);
  }
  for (const Segment* h : hs) {
    ys.push_back(h->at);
    hx0 = std::min(hx0, h->from);
    hx1 = std::max(hx1, h->to);
  }
  g.xs = cluster_positions(xs, tol.meet_gap);
  g.ys = cluster_positions(ys, tol.meet_gap);
  // A single vertical at 100 crossed by horizontals from 20 to 200 gets boundaries 20, 100 and
  // 200, hence two columns, if both overhangs exceed this margin.
  const double open_side = tol.open_side * tol.meet_gap;
  // Tables with open sides: horizontal rules running past the outermost
  // vertical one still close a column there.
  if (hx0 < g.xs.front() - open_side) g.xs.insert(g.xs.begin(), hx0);
  if (hx1 > g.xs.back() + open_side) g.xs.push_back(hx1);
  if (vy0 < g.ys.front() - open_side) g.ys.insert(g.ys.begin(), vy0);
  if (vy1 > g.ys.back() + open_side) g.ys.push_back(vy1);
  // Leaves owner empty, which find_grids takes as no grid.
  if (g.xs.size() < 2 || g.ys.size() < 2) return g;

  const int rows = g.rows(), cols = g.columns();
  UnionFind cells(rows * cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c)
      if (covered_fraction(vs, g.xs[c + 1], g.ys[r], g.ys[r + 1], tol) < tol.drawn_share)
        cells.unite(r * cols + c, r * cols + c + 1);
  // The same test downwards, on the line under each cell. Unions chain, so cells can end up
  // together through a third one.
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (covered_fraction(hs, g.ys[r + 1], g.xs[c], g.xs[c + 1], tol) < tol.drawn_share)
        cells.unite(r * cols + c, (r + 1) * cols + c);
  // Each merged cell becomes the rectangle around its pieces, owned by its top-left piece.
  std::vector<int> r0(rows * cols, rows), c0(rows * cols, cols), r1(rows * cols, -1), c1(rows * cols, -1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int root = cells.find(r * cols + c);
      r0[root] = std::min(r0[root], r);
      c0[root] = std::min(c0[root], c);
      r1[root] = std::max(r1[root], r);
      c1[root] = std::max(c1[root], c);
    }
  g.owner.assign(rows * cols, -1);
  // Indices that are no root kept r1 at -1 and are skipped. An L-shaped set is filled out to its
  // rectangle: in a 2 by 2 grid with cells 0, 1 and 2 joined, cell 3 gets owner 0 as well. A cell
  // already claimed keeps its first owner.
  for (int root = 0; root < rows * cols; ++root) {
    if (r1[root] < 0) continue;
    for (int r = r0[root]; r <= r1[root]; ++r)
      for (int c = c0[root]; c <= c1[root]; ++c)
        if (g.owner[r * cols + c] < 0) g.owner[r * cols + c] = r0[root] * cols + c0[root];
  }
  g.box = {g.xs.front(), g.ys.front(), g.xs.back(), g.ys.back()};
  return g;
}

}  // namespace

Rules merge_rules(const Page& page, const RulingSettings& tol) {
  std::vector<Segment> h, v;
  auto add = [&](const Box& b) {
    if (!finite(b)) return;
    const double w = b.x1 - b.x0, hgt = b.y1 - b.y0;
    if (w < 0 || hgt < 0) return;
    // Shape decides the direction, not the list a box came from. A square box is neither kind, and
    // a fill thicker than the limit both ways adds nothing.
    if (hgt <= tol.max_thickness && w > hgt) h.push_back({b.cy(), b.x0, b.x1});
    else if (w <= tol.max_thickness && hgt > w) v.push_back({b.cx(), b.y0, b.y1});
  };
  for (const Box& b : page.horizontal_rules) add(b);
  for (const Box& b : page.vertical_rules) add(b);
  for (const Box& b : page.fills) add(b);
  return {join_collinear(std::move(h), tol), join_collinear(std::move(v), tol)};
}

std::vector<Grid> find_grids(const Rules& rules, const RulingSettings& tol) {
  const auto& H = rules.horizontal;
  const auto& V = rules.vertical;
  const int nh = static_cast<int>(H.size()), nv = static_cast<int>(V.size());
  // Horizontals take indices 0 to nh-1 and verticals follow from nh, so one structure links both
  // kinds.
  UnionFind uf(nh + nv);
  std::vector<int> touched(nh + nv, 0);
  // Verticals sorted by x: each horizontal only looks at those within its extent.
  std::vector<int> vorder(nv);
  std::iota(vorder.begin(), vorder.end(), 0);
  std::sort(vorder.begin(), vorder.end(), [&](int a, int b) { return V[a].at < V[b].at; });
  for (int i = 0; i < nh; ++i) {
    auto lo = std::lower_bound(vorder.begin(), vorder.end(), H[i].from - tol.meet_gap,
                               [&](int k, double x) { return V[k].at < x; });
    for (auto it = lo; it != vorder.end() && V[*it].at <= H[i].to + tol.meet_gap; ++it) {
      const Segment& s = V[*it];
      // Lines that stop just short of each other still meet, as long as the gap is within
      // meet_gap.
      if (H[i].at >= s.from - tol.meet_gap && H[i].at <= s.to + tol.meet_gap) {
        uf.unite(i, nh + *it);
        // A rule that meets no other stays unmarked and is left out of the groups.
        touched[i] = touched[nh + *it] = 1;
      }
    }
  }
  std::vector<std::vector<int>> groups(nh + nv);
  for (int i = 0; i < nh + nv; ++i)
    if (touched[i]) groups[uf.find(i)].push_back(i);

  std::vector<Grid> grids;
  for (const auto& group : groups) {
    std::vector<const Segment*> hs, vs;
    for (int i : group) (i < nh ? hs.push_back(&H[i]) : vs.push_back(&V[i - nh]));
    // One vertical will do, because horizontals running past it can close columns on either side.
    // Slots of groups that are no root are empty and drop out here too.
    if (hs.size() < 2 || vs.size() < 1) continue;
    Grid g = build_grid(hs, vs, tol);
    // One ruled row can still hold a table whose rows are not ruled; whoever
    // fills the grid with text decides.
    if (g.rows() >= 1 && g.columns() >= 2 && !g.owner.empty()) grids.push_back(std::move(g));
  }
  std::sort(grids.begin(), grids.end(), [](const Grid& a, const Grid& b) { return a.box.y0 < b.box.y0; });
  return grids;
}

}  // namespace pallix::engine
