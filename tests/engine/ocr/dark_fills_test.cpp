// Header bars printed light on dark are turned dark on light before a page
// is read; every other part of the page stays as it is.
#include "ocr/dark_fills.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ocr/text_recogniser.h"

namespace pallix::engine {
namespace {

constexpr double kScale = 300.0 / 72;  // pixels a point
constexpr int kWidth = static_cast<int>(400 * kScale), kHeight = static_cast<int>(200 * kScale);
constexpr std::uint8_t kPaper = 232;

struct Sheet {
  // Four bytes a pixel and no row padding, so a row is 4 * kWidth bytes. The fourth byte starts at
  // the paper value too, and block() never writes it.
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(4 * kWidth * kHeight), kPaper);
  void block(double x0, double y0, double x1, double y1, std::uint8_t grey) {
    // Edges are cut to whole pixels and the far one is left out: 20 to 20.6 points covers rows 83
    // and 84. Nothing is clipped, so a block has to lie inside the page.
    for (int y = static_cast<int>(y0 * kScale); y < static_cast<int>(y1 * kScale); ++y)
      for (int x = static_cast<int>(x0 * kScale); x < static_cast<int>(x1 * kScale); ++x)
        std::fill_n(&bytes[static_cast<std::size_t>(4 * (y * kWidth + x))], 3, grey);
  }
  // A line of 10 pt letters (blocks 5 pt wide with a stroke's gap) from x0.
  void letters(double x0, double baseline, int count, std::uint8_t grey) {
    // Each letter is an L: first a stem 1.2 pt wide and 7 pt high, then a foot 5 pt wide. The
    // pitch of 6.5 pt leaves 1.5 pt between feet.
    for (int i = 0; i < count; ++i) block(x0 + 6.5 * i, baseline - 7, x0 + 6.5 * i + 1.2, baseline, grey);
    for (int i = 0; i < count; ++i) block(x0 + 6.5 * i, baseline - 1.2, x0 + 6.5 * i + 5, baseline, grey);
  }
  std::uint8_t at(double x, double y) const {
    return grey_of(&bytes[static_cast<std::size_t>(4 * (static_cast<int>(y * kScale) * kWidth + static_cast<int>(x * kScale)))]);
  }
};

TEST(DarkFills, LightTextOnADarkBandTurnsDarkOnWhite) {
  Sheet sheet;
  sheet.block(20, 20, 380, 44, 110);  // a header bar
  sheet.letters(30, 36, 8, 240);       // its white heading
  // Drawn after the bar, so it overwrites the bar's top two pixel rows.
  sheet.block(20, 20, 380, 20.6, 20);  // the table's rule along its top
  lighten_dark_fills(sheet.bytes.data(), kWidth, kHeight, 4 * kWidth, kScale);
  EXPECT_GE(sheet.at(200, 24), 250) << "the bar's shade";
  EXPECT_GE(sheet.at(300, 40), 250) << "the bar beside its heading";
  // The first stem spans x 30 to 31.2 and y 29 to 36, so this point is inside it; the next one
  // lies past the stem, where just the foot has ink.
  EXPECT_LE(sheet.at(30.5, 33), 40) << "a stroke of the heading";
  EXPECT_LE(sheet.at(33, 35.5), 40) << "the foot of a letter";
  EXPECT_EQ(sheet.at(200, 100), kPaper) << "the paper around";
}

struct Untouched {
  std::string name;
  void (*draw)(Sheet&);
};

TEST(DarkFills, EverythingElseStaysAsItIs) {
  const std::vector<Untouched> cases = {
      {"black text on paper", [](Sheet& s) { s.letters(30, 60, 20, 20); }},
      {"black text on a light shading", [](Sheet& s) {
         s.block(20, 50, 380, 70, 215);
         s.letters(30, 64, 20, 20);
       }},
      {"black text on a mid grey band", [](Sheet& s) {
         // As tall as the bar in the test above, 24 pt, but the fill is 150 rather than 110 and
         // its letters are darker than it.
         s.block(20, 50, 380, 74, 150);
         s.letters(30, 66, 20, 20);
       }},
      {"large bold type", [](Sheet& s) {
         for (int i = 0; i < 6; ++i) s.block(30 + 22 * i, 40, 30 + 22 * i + 4, 70, 20);
       }},
      {"rules of a table", [](Sheet& s) {
         s.block(20, 40, 380, 41, 20);
         s.block(20, 80, 380, 81, 20);
         s.block(100, 40, 101, 81, 20);
       }},
  };
  for (const Untouched& c : cases) {
    Sheet sheet;
    c.draw(sheet);
    // The call works in place, so this copy is what shows that no byte changed, the fourth of each
    // pixel included.
    const std::vector<std::uint8_t> before = sheet.bytes;
    lighten_dark_fills(sheet.bytes.data(), kWidth, kHeight, 4 * kWidth, kScale);
    EXPECT_TRUE(sheet.bytes == before) << c.name;
  }
}

}  // namespace
}  // namespace pallix::engine
