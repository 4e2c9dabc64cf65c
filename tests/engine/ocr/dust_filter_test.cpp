// Specks go, strokes stay.
#include "ocr/dust_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace pallix::engine {
namespace {

// A white grey image with 4 bytes a pixel and `pad` spare bytes a row.
struct Image {
  int width, height, pad;
  std::vector<std::uint8_t> bytes;
  // Padding starts at 255 like the pixels; with w = 20 and p = 8 a row is 88 bytes.
  Image(int w, int h, int p = 0) : width(w), height(h), pad(p), bytes(static_cast<std::size_t>((4 * w + p) * h), 255) {}
  int row() const { return 4 * width + pad; }
  std::uint8_t* at(int x, int y) { return &bytes[static_cast<std::size_t>(y * row() + 4 * x)]; }
  void set(int x, int y, std::uint8_t v) { std::fill_n(at(x, y), 3, v); }
  // One channel stands for the pixel, as set() writes the same value to all three.
  int grey(int x, int y) { return *at(x, y); }
  void clean() { remove_specks(bytes.data(), width, height, row()); }
};

TEST(SpeckFilter, LoneSpecksGoStrokesStay) {
  Image im(20, 12, 8);
  im.set(3, 3, 0);  // a one-pixel speck
  // Even two dark pixels leave seven white among the nine of a 3 by 3 window, so the median stays
  // white.
  im.set(7, 2, 0);  // a two-pixel speck
  im.set(8, 2, 0);
  for (int y = 6; y < 9; ++y)
    for (int x = 2; x < 18; ++x) im.set(x, y, 0);  // a stroke three pixels thick
  im.clean();
  EXPECT_EQ(im.grey(3, 3), 255);
  EXPECT_EQ(im.grey(7, 2), 255);
  EXPECT_EQ(im.grey(8, 2), 255);
  // Row 7 is the stroke's middle: for these x all nine pixels of the window are dark.
  for (int x = 3; x < 17; ++x) EXPECT_EQ(im.grey(x, 7), 0) << x;
  EXPECT_EQ(im.bytes.back(), 255);  // row padding is left alone
}

TEST(SpeckFilter, EachPixelTakesTheMedianOfItsNeighbourhood) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(0, 255);
  Image im(9, 7);
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) im.set(x, y, static_cast<std::uint8_t>(value(random)));
  Image before = im;
  im.clean();
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      std::vector<int> around;
      // Coordinates past an edge are clamped, which repeats edge pixels: at (0, 0) the corner
      // counts four times, its two side neighbours twice each and the diagonal one once.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          around.push_back(before.grey(std::clamp(x + dx, 0, im.width - 1), std::clamp(y + dy, 0, im.height - 1)));
      std::nth_element(around.begin(), around.begin() + 4, around.end());
      EXPECT_EQ(im.grey(x, y), around[4]) << x << "," << y;
    }
  }
}

TEST(SpeckFilter, ColourBecomesItsGrey) {
  Image im(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* p = im.at(x, y);
      p[0] = 0, p[1] = 0, p[2] = 255;  // pure red, in blue-green-red order
    }
  // All nine pixels are equal, so the median changes nothing and the result shows the grey
  // conversion alone: 255 * 77 = 19635, and shifting right by 8 gives 76.
  im.clean();
  EXPECT_EQ(im.grey(1, 1), (255 * 77) >> 8);
  EXPECT_EQ(im.at(1, 1)[1], im.at(1, 1)[2]);
}

}  // namespace
}  // namespace pallix::engine
