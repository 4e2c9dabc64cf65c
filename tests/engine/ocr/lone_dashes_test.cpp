// Dashes the recogniser dropped, found in the page's ink: only bars that
// stand alone on a line of text.
#include "ocr/lone_dashes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pallix::engine {
namespace {

constexpr double kDpi = 300, kScale = kDpi / 72;  // pixels a point
constexpr double kWidth = 300, kHeight = 120;      // points

// A white page, 4 bytes a pixel, with blocks of ink drawn in points.
struct Sheet {
  int width = static_cast<int>(kWidth * kScale), height = static_cast<int>(kHeight * kScale);
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(4 * width * height), 255);
  void block(double x0, double y0, double x1, double y1) {
    for (int y = static_cast<int>(y0 * kScale); y < static_cast<int>(y1 * kScale); ++y)
      for (int x = static_cast<int>(x0 * kScale); x < static_cast<int>(x1 * kScale); ++x)
        std::fill_n(&bytes[static_cast<std::size_t>(4 * (y * width + x))], 3, 30);
  }
  PagePixels pixels() const { return {bytes.data(), width, height, 4 * width}; }
};

// A 10 pt word read on the line whose baseline is `baseline`, its ink drawn
// as letters a point apart.
Word word(Sheet& sheet, const std::string& text, double x0, double x1, double baseline) {
  Word w;
  w.text = text;
  w.box = {x0, baseline - 7, x1, baseline};
  w.baseline = baseline;
  w.font_size = 10;
  for (double x = x0; x < x1; x += 5) sheet.block(x, baseline - 7, std::min(x + 4, x1), baseline);
  return w;
}

struct Case {
  std::string name;
  Box bar;          // points; the line "Label" has its baseline at 50
  bool found;
  double slope = 0;
};

TEST(LoneDashes, OnlyBarsStandingAloneOnALine) {
  // The dash's middle sits 2.7 pt above the baseline at 50.
  const std::vector<Case> cases = {
      {"a nil dash in a column", {200, 46.8, 204, 47.8}, true},
      {"a bold short dash", {200, 46.6, 202.8, 47.9}, true},
      {"an em dash", {150, 46.8, 159, 47.8}, true},
      {"a bar off every line of text", {200, 85, 204, 86}, false},
      {"a hyphen against the word it joins", {61, 46.8, 64, 47.8}, false},
      {"a rule, far longer than a dash", {150, 46.8, 290, 47.8}, false},
      {"a speck", {200, 46.8, 200.6, 47.4}, false},
      {"a blot as tall as it is long", {200, 45.5, 203, 48.5}, false},
      {"the dash of a turned page, on the line where it runs", {200, 46.8 + 3, 204, 47.8 + 3}, true, 0.02},
  };
  for (const Case& c : cases) {
    Sheet sheet;
    const std::vector<Word> words = {word(sheet, "Label", 20, 60.5, 50), word(sheet, "Other", 20, 60, 100)};
    sheet.block(c.bar.x0, c.bar.y0, c.bar.x1, c.bar.y1);
    const std::vector<Word> dashes = lone_dashes(InkMap(sheet.pixels()), kWidth, c.slope, words);
    ASSERT_EQ(dashes.size(), c.found ? 1u : 0u) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(dashes[0].text, "-") << c.name;
    EXPECT_NEAR(dashes[0].box.cx(), c.bar.cx(), 0.5) << c.name;
    EXPECT_NEAR(dashes[0].baseline, c.bar.cy() + 2.7, 0.5) << c.name;
    EXPECT_DOUBLE_EQ(dashes[0].font_size, 10) << c.name;
  }
}

TEST(LoneDashes, ADashAlreadyReadIsNotRepeated) {
  Sheet sheet;
  std::vector<Word> words = {word(sheet, "Label", 20, 60, 50)};
  sheet.block(200, 46.8, 204, 47.8);
  Word read;
  read.text = "-";
  read.box = {199.8, 46.6, 204.2, 48};
  read.baseline = 50;
  read.font_size = 10;
  words.push_back(read);
  EXPECT_TRUE(lone_dashes(InkMap(sheet.pixels()), kWidth, 0, words).empty());
}

TEST(LoneDashes, NothingWithoutWordsToTellTheTypeSize) {
  Sheet sheet;
  sheet.block(200, 46.8, 204, 47.8);
  EXPECT_TRUE(lone_dashes(InkMap(sheet.pixels()), kWidth, 0, {}).empty());
}

}  // namespace
}  // namespace pallix::engine
