// Turns what a page paints (stroked segments and filled rectangles) into the
// ruling lines and shaded boxes that table finding reads.
#pragma once

#include <vector>

#include "model/geometry.h"

namespace pallix::engine {

struct Point {
  double x = 0, y = 0;
};

struct PageRules {
  std::vector<Box> horizontal;
  std::vector<Box> vertical;
  std::vector<Box> fills;
};

// Collects painted shapes in upright page space (points, top-left origin) and
// merges them once the page is done.
class RuleCollector {
 public:
  // One straight stroked segment of width `line_width`. Slanted segments are not
  // rules and are ignored.
  void add_segment(Point a, Point b, double line_width);
  // One filled axis-aligned rectangle: a rule when thin, a fill otherwise.
  void add_filled_rect(const Box& box);

  // Merges collinear pieces (cell borders drawn cell by cell, dashes), drops
  // pieces too short to be rules and anything outside the page.
  PageRules finish(double page_width, double page_height) const;

 private:
  std::vector<Box> horizontal_;
  std::vector<Box> vertical_;
  std::vector<Box> fills_;
};

// Merges horizontal rules that lie on one line and touch or nearly touch. Two
// rules a couple of points apart (a double rule) stay two rules.
std::vector<Box> merge_horizontal_rules(std::vector<Box> rules);
std::vector<Box> merge_vertical_rules(std::vector<Box> rules);

}  // namespace pallix::engine
