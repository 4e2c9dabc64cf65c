#include "pdf/ruling.h"

#include <algorithm>
#include <cmath>

namespace pallix::engine {
namespace {

// A rule is at most this thick; anything thicker is a shaded box.
constexpr double kMaxRuleThickness = 3.0;
// Shorter than this after merging, a piece is a tick, a dot or a glyph part.
constexpr double kMinRuleLength = 3.0;
// How far a segment may drift across its own direction and still count as straight.
constexpr double kStraightTolerance = 1.0;
// Pieces whose centre lines are this close are the same line; a double rule is
// drawn with a visible gap, well above this.
constexpr double kSameLineTolerance = 0.6;
// Pieces separated by at most this along the line are one line (cell borders
// drawn cell by cell leave hairline gaps).
constexpr double kJoinGap = 1.0;
// A shaded box this large is the page's background, not table shading.
constexpr double kBackgroundShare = 0.8;

Box transposed(const Box& b) { return {b.y0, b.x0, b.y1, b.x1}; }

Box centred_rule(Point a, Point b, double line_width, bool horizontal) {
  const double half = std::max(line_width, 0.0) / 2;
  if (horizontal) {
    const double y = (a.y + b.y) / 2;
    return {std::min(a.x, b.x), y - half, std::max(a.x, b.x), y + half};
  }
  const double x = (a.x + b.x) / 2;
  return {x - half, std::min(a.y, b.y), x + half, std::max(a.y, b.y)};
}

std::vector<Box> clipped(const std::vector<Box>& boxes, double w, double h) {
  std::vector<Box> out;
  out.reserve(boxes.size());
  for (Box b : boxes) {
    b.x0 = std::max(b.x0, 0.0);
    b.y0 = std::max(b.y0, 0.0);
    b.x1 = std::min(b.x1, w);
    b.y1 = std::min(b.y1, h);
    if (b.x1 < b.x0 || b.y1 < b.y0) continue;
    out.push_back(b);
  }
  return out;
}

}  // namespace

void RuleCollector::add_segment(Point a, Point b, double line_width) {
  const double dx = std::abs(b.x - a.x);
  const double dy = std::abs(b.y - a.y);
  if (dy <= kStraightTolerance && dx > dy) {
    horizontal_.push_back(centred_rule(a, b, line_width, true));
  } else if (dx <= kStraightTolerance && dy > dx) {
    vertical_.push_back(centred_rule(a, b, line_width, false));
  }
}

void RuleCollector::add_filled_rect(const Box& box) {
  const double w = box.width();
  const double h = box.height();
  if (h <= kMaxRuleThickness && w >= std::max(kMinRuleLength, 2 * h)) {
    horizontal_.push_back(box);
  } else if (w <= kMaxRuleThickness && h >= std::max(kMinRuleLength, 2 * w)) {
    vertical_.push_back(box);
  } else if (w > kMaxRuleThickness && h > kMaxRuleThickness) {
    fills_.push_back(box);
  }
}

PageRules RuleCollector::finish(double page_width, double page_height) const {
  PageRules out;
  auto long_enough_h = [](const Box& b) { return b.width() >= kMinRuleLength; };
  auto long_enough_v = [](const Box& b) { return b.height() >= kMinRuleLength; };
  for (const Box& b : merge_horizontal_rules(clipped(horizontal_, page_width, page_height)))
    if (long_enough_h(b)) out.horizontal.push_back(b);
  for (const Box& b : merge_vertical_rules(clipped(vertical_, page_width, page_height)))
    if (long_enough_v(b)) out.vertical.push_back(b);

  const double page_area = page_width * page_height;
  for (const Box& b : clipped(fills_, page_width, page_height)) {
    if (b.width() * b.height() >= kBackgroundShare * page_area) continue;
    if (std::ranges::find(out.fills, b) != out.fills.end()) continue;  // fill + stroke paints twice
    out.fills.push_back(b);
  }
  return out;
}

std::vector<Box> merge_horizontal_rules(std::vector<Box> rules) {
  std::ranges::sort(rules, [](const Box& a, const Box& b) { return a.cy() != b.cy() ? a.cy() < b.cy() : a.x0 < b.x0; });
  // Group pieces by centre line, then join neighbours along each line.
  std::vector<Box> merged;
  std::size_t i = 0;
  while (i < rules.size()) {
    std::size_t j = i + 1;
    while (j < rules.size() && rules[j].cy() - rules[j - 1].cy() <= kSameLineTolerance &&
           rules[j].cy() - rules[i].cy() <= 2 * kSameLineTolerance)
      ++j;
    std::vector<Box> line(rules.begin() + static_cast<std::ptrdiff_t>(i),
                          rules.begin() + static_cast<std::ptrdiff_t>(j));
    std::ranges::sort(line, {}, &Box::x0);
    Box current = line.front();
    for (std::size_t k = 1; k < line.size(); ++k) {
      if (line[k].x0 <= current.x1 + kJoinGap) {
        current = {current.x0, std::min(current.y0, line[k].y0), std::max(current.x1, line[k].x1),
                   std::max(current.y1, line[k].y1)};
      } else {
        merged.push_back(current);
        current = line[k];
      }
    }
    merged.push_back(current);
    i = j;
  }
  std::ranges::sort(merged, [](const Box& a, const Box& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
  return merged;
}

std::vector<Box> merge_vertical_rules(std::vector<Box> rules) {
  for (Box& b : rules) b = transposed(b);
  std::vector<Box> merged = merge_horizontal_rules(std::move(rules));
  for (Box& b : merged) b = transposed(b);
  std::ranges::sort(merged, [](const Box& a, const Box& b) { return a.x0 != b.x0 ? a.x0 < b.x0 : a.y0 < b.y0; });
  return merged;
}

}  // namespace pallix::engine
