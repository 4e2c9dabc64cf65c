// Ruling lines into grids: joined pieces, thin fills, spans from missing rules.
#include "layout/ruling_grid.h"

#include <gtest/gtest.h>

#include <limits>

namespace pallix::engine {
namespace {

TEST(MergeRules, JoinsPiecesAndReadsThinFills) {
  Page page;
  // A dashed line in three pieces, a filled rectangle 1pt high, a shading box.
  page.horizontal_rules = {{10, 100, 50, 100.5}, {51, 100, 90, 100.5}, {91.5, 100, 140, 100.5}};
  page.fills = {{10, 200, 140, 201}, {10, 300, 140, 340}, {60, 50, 61, 150}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  page.vertical_rules = {{nan, 0, nan, 10}};
  const Rules r = merge_rules(page);
  ASSERT_EQ(r.horizontal.size(), 2u);
  EXPECT_DOUBLE_EQ(r.horizontal[0].from, 10);
  EXPECT_DOUBLE_EQ(r.horizontal[0].to, 140);
  EXPECT_NEAR(r.horizontal[1].at, 200.5, 1e-9);
  ASSERT_EQ(r.vertical.size(), 1u);
  EXPECT_NEAR(r.vertical[0].at, 60.5, 1e-9);
}

TEST(FindGrids, SpansWhereARuleIsMissing) {
  // 2 rows x 3 columns; no rule between columns 2 and 3 in the first row.
  Rules r;
  for (double y : {0.0, 20.0, 40.0}) r.horizontal.push_back({y, 0, 300});
  r.vertical = {{0, 0, 40}, {100, 0, 40}, {200, 20, 40}, {300, 0, 40}};
  const auto grids = find_grids(r);
  ASSERT_EQ(grids.size(), 1u);
  const Grid& g = grids[0];
  ASSERT_EQ(g.rows(), 2);
  ASSERT_EQ(g.columns(), 3);
  EXPECT_EQ(g.owner[0], 0);
  EXPECT_EQ(g.owner[1], 1);
  EXPECT_EQ(g.owner[2], 1);  // covered by the merged cell at (0, 1)
  EXPECT_EQ(g.owner[5], 5);
}

TEST(FindGrids, LinesThatDoNotMeetAreNoGrid) {
  Rules r;
  r.horizontal = {{0, 0, 100}, {50, 0, 100}};  // rules between rows only
  r.vertical = {{300, 200, 400}};              // far away
  EXPECT_TRUE(find_grids(r).empty());
  EXPECT_TRUE(find_grids(Rules{}).empty());
}

}  // namespace
}  // namespace pallix::engine
