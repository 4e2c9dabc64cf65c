// A page read from a picture that was turned: what is found on the turned page
// must land where it is on the page itself.
#include <gtest/gtest.h>

#include "job/image_pages.h"

namespace pallix::engine {
namespace {

TEST(TurnPage, BoxesOfTheTurnedPageMapBackOntoThePage) {
  // A 600 x 800 page whose PDF space has its origin at the bottom left; a
  // word at the page's top-left corner, 100 x 20 points.
  Page page;
  page.width = 600;
  page.height = 800;
  page.to_pdf = {1, 0, 0, -1, 0, 800};
  const Box on_page{0, 0, 100, 20};
  struct Case {
    int turns;
    double width, height;
    Box on_turned;  // the same word on the page turned clockwise
  } cases[] = {{0, 600, 800, {0, 0, 100, 20}},
               {1, 800, 600, {780, 0, 800, 100}},
               {2, 600, 800, {500, 780, 600, 800}},
               {3, 800, 600, {0, 500, 20, 600}}};
  for (const Case& c : cases) {
    Page turned = page;
    turn_page(turned, c.turns);
    EXPECT_EQ(turned.width, c.width) << c.turns;
    EXPECT_EQ(turned.height, c.height) << c.turns;
    EXPECT_EQ(turned.to_pdf.map(c.on_turned), page.to_pdf.map(on_page)) << c.turns;
  }
}

}  // namespace
}  // namespace pallix::engine
