// The share of a page under a set of image boxes, overlaps counted once.
#include <gtest/gtest.h>

#include <vector>

#include "pdf/covered_area.h"

namespace pallix::engine {
namespace {

TEST(CoveredFraction, UnionOfBoxesClippedToThePage) {
  struct Case {
    const char* what;
    std::vector<Box> boxes;
    double fraction;
  };
  // A 100 x 200 page.
  const Case cases[] = {
      {"no boxes", {}, 0},
      {"the whole page", {{0, 0, 100, 200}}, 1},
      {"a bleed beyond the edges counts only what is on the page", {{-20, -20, 120, 220}}, 1},
      {"a quarter", {{0, 0, 50, 100}}, 0.25},
      {"an image and its mask drawn twice", {{0, 0, 50, 100}, {0, 0, 50, 100}}, 0.25},
      {"overlapping halves", {{0, 0, 100, 120}, {0, 80, 100, 200}}, 1},
      {"a scan drawn as four strips", {{0, 0, 100, 50}, {0, 50, 100, 100}, {0, 100, 100, 150}, {0, 150, 100, 200}}, 1},
      {"two apart", {{0, 0, 10, 10}, {90, 190, 100, 200}}, 200.0 / 20000},
      {"wholly off the page", {{200, 0, 300, 100}}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(covered_fraction(c.boxes, 100, 200), c.fraction, 1e-9) << c.what;
  EXPECT_EQ(covered_fraction({{0, 0, 10, 10}}, 0, 0), 0);  // a page without size
}

}  // namespace
}  // namespace pallix::engine
