/*
 * Checks how line segments and filled boxes drawn on a page are sorted into horizontal rules,
 * vertical rules and shaded fills. Each test feeds shapes to a fresh RuleCollector, calls finish
 * with the page size and reads the PageRules it returns. Checks by index also pin the order of the
 * horizontal rules: by y first, then from left to right.
 */
#include "pdf/ruling.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

constexpr double kPageW = 600, kPageH = 800;

TEST(Ruling, StrokedRectangleGivesFourRules) {
  RuleCollector c;
  const Point tl{100, 100}, tr{300, 100}, br{300, 150}, bl{100, 150};
  c.add_segment(tl, tr, 1);
  c.add_segment(tr, br, 1);
  c.add_segment(br, bl, 1);
  c.add_segment(bl, tl, 1);
  const PageRules r = c.finish(kPageW, kPageH);
  ASSERT_EQ(r.horizontal.size(), 2u);
  ASSERT_EQ(r.vertical.size(), 2u);
  // The stroke width is spread evenly about the segment: width 1 at y 100 gives 99.5 to 100.5,
  // while the ends stay at 100 and 300.
  EXPECT_EQ(r.horizontal[0], (Box{100, 99.5, 300, 100.5}));
  EXPECT_EQ(r.horizontal[1], (Box{100, 149.5, 300, 150.5}));
  EXPECT_EQ(r.vertical[0], (Box{99.5, 100, 100.5, 150}));
  EXPECT_TRUE(r.fills.empty());
}

TEST(Ruling, CollinearPiecesJoinButDoubleRuleStaysTwo) {
  RuleCollector c;
  // A border drawn cell by cell, with a hairline gap and a slight wobble.
  c.add_segment({100, 200}, {180, 200}, 0.5);
  // Starts 0.4 after the previous piece and is 0.1 off in y; both must be tolerated for the border
  // to come out as one rule.
  c.add_segment({180.4, 200.1}, {260, 200.1}, 0.5);
  c.add_segment({260, 200}, {340, 200}, 0.5);
  // A double rule under a grand total: two thin filled rectangles 2pt apart.
  c.add_filled_rect({200, 300, 340, 300.5});
  c.add_filled_rect({200, 302.5, 340, 303});
  // Separate underlines of two amount columns stay separate.
  c.add_segment({100, 400}, {160, 400}, 0.5);
  c.add_segment({180, 400}, {240, 400}, 0.5);
  const PageRules r = c.finish(kPageW, kPageH);
  // One joined border, the two halves of the double rule and two underlines, whose gap of 20 is
  // too wide to bridge.
  ASSERT_EQ(r.horizontal.size(), 5u);
  EXPECT_DOUBLE_EQ(r.horizontal[0].x0, 100);
  EXPECT_DOUBLE_EQ(r.horizontal[0].x1, 340);
  EXPECT_EQ(r.horizontal[1], (Box{200, 300, 340, 300.5}));
  EXPECT_EQ(r.horizontal[2], (Box{200, 302.5, 340, 303}));
  EXPECT_DOUBLE_EQ(r.horizontal[3].x1, 160);
  EXPECT_DOUBLE_EQ(r.horizontal[4].x0, 180);
}

TEST(Ruling, VerticalPiecesJoin) {
  RuleCollector c;
  c.add_segment({50, 100}, {50, 150}, 1);
  c.add_segment({50, 150}, {50, 220}, 1);
  // It is 0.4 wide against the strokes' 1 and starts 0.5 past their end at 220.
  c.add_filled_rect({49.8, 220.5, 50.2, 260});  // a thin filled rectangle continues it
  const PageRules r = c.finish(kPageW, kPageH);
  ASSERT_EQ(r.vertical.size(), 1u);
  EXPECT_DOUBLE_EQ(r.vertical[0].y0, 100);
  EXPECT_DOUBLE_EQ(r.vertical[0].y1, 260);
}

TEST(Ruling, ShapesThatAreNotRules) {
  struct Case {
    const char* what;
    Box filled;
    std::size_t horizontal, vertical, fills;
  };
  // Thickness and length decide together: 2 by 190 is a rule, 20 by 190 a fill, and 2 by 2
  // neither.
  const Case cases[] = {
      {"thin wide box is a rule", {10, 10, 200, 12}, 1, 0, 0},
      {"thin tall box is a rule", {10, 10, 11, 200}, 0, 1, 0},
      {"shaded cell is a fill", {10, 10, 200, 30}, 0, 0, 1},
      {"small square is a bullet", {10, 10, 12, 12}, 0, 0, 0},
      {"page background is dropped", {0, 0, kPageW, kPageH}, 0, 0, 0},
      {"off-page box is dropped", {700, 10, 900, 11}, 0, 0, 0},
  };
  for (const Case& k : cases) {
    RuleCollector c;
    c.add_filled_rect(k.filled);
    const PageRules r = c.finish(kPageW, kPageH);
    EXPECT_EQ(r.horizontal.size(), k.horizontal) << k.what;
    EXPECT_EQ(r.vertical.size(), k.vertical) << k.what;
    EXPECT_EQ(r.fills.size(), k.fills) << k.what;
  }
}

TEST(Ruling, SlantedAndTinySegmentsAreIgnored) {
  RuleCollector c;
  c.add_segment({100, 100}, {300, 140}, 1);    // a chart line
  // Perfectly level, so its length of 1.5 is what keeps it out.
  c.add_segment({100, 200}, {101.5, 200}, 1);  // a tick
  const PageRules r = c.finish(kPageW, kPageH);
  EXPECT_TRUE(r.horizontal.empty());
  EXPECT_TRUE(r.vertical.empty());
}

TEST(Ruling, RulesReachingOffThePageAreClipped) {
  RuleCollector c;
  // Runs 50 past the left edge and 100 past the right, so only the part from 0 to 600 remains.
  c.add_segment({-50, 100}, {700, 100}, 1);
  const PageRules r = c.finish(kPageW, kPageH);
  ASSERT_EQ(r.horizontal.size(), 1u);
  EXPECT_DOUBLE_EQ(r.horizontal[0].x0, 0);
  EXPECT_DOUBLE_EQ(r.horizontal[0].x1, kPageW);
}

}  // namespace
}  // namespace pallix::engine
