// Pages scanned sideways or upside down: when a reading calls for a turn, and
// the page image turned.
#include "ocr/page_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pallix::engine {
namespace {

// A reading of `lines` lines of words like "Balance", "1,234.56", each box
// wide, or tall when `tall`, at the given confidence.
Recognition reading(int lines, bool tall, double confidence) {
  Recognition r;
  for (int i = 0; i < lines; ++i) {
    const double y = 40.0 * i;
    const Box wide{100, y, 260, y + 30}, upright{100 + y, 100, 130 + y, 260};
    r.words.push_back({"Balance", tall ? upright : wide, confidence});
    r.words.push_back({"1,234.56", tall ? Box{upright.x0, 300, upright.x1, 480} : Box{300, y, 480, y + 30},
                       confidence});
  }
  return r;
}

TEST(PageTurn, WhichTurnsAReadingCallsFor) {
  struct Case {
    const char* what;
    Recognition upright;
    std::vector<int> turns;
  } cases[] = {
      {"a page that reads well is read once", reading(20, false, 0.9), {}},
      {"a poor but upright scan still reads above doubt", reading(20, false, 0.7), {}},
      {"text read down the page: sideways one way or the other", reading(20, true, 0.9), {1, 3}},
      {"sideways and read with little confidence", reading(20, true, 0.3), {1, 3}},
      {"level words read with little confidence: upside down, perhaps", reading(20, false, 0.35), {2}},
      {"a line or two says too little", reading(1, true, 0.3), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(turns_worth_trying(reading_quality(c.upright)), c.turns) << c.what;
}

TEST(PageTurn, ATurnIsKeptOnlyWhenItReadsClearlyBetter) {
  const ReadingQuality good = reading_quality(reading(20, false, 0.9));
  EXPECT_TRUE(reads_better_turned(good, reading_quality(reading(20, true, 0.9))));    // was on its side
  EXPECT_TRUE(reads_better_turned(good, reading_quality(reading(20, false, 0.35))));  // was upside down
  EXPECT_FALSE(reads_better_turned(reading_quality(reading(20, false, 0.6)), reading_quality(reading(20, false, 0.4))));
  EXPECT_FALSE(reads_better_turned(reading_quality(reading(20, true, 0.9)), reading_quality(reading(20, false, 0.3))))
      << "a turn that leaves the text on its side";
}

TEST(PageTurn, PixelsTurnClockwise) {
  // 3 x 2 pixels numbered 1..6 row by row in their first byte:
  //   1 2 3
  //   4 5 6
  // with two filler bytes after each row.
  std::vector<std::uint8_t> bytes(2 * 14, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) bytes[static_cast<std::size_t>(14 * y + 4 * x)] = static_cast<std::uint8_t>(1 + 3 * y + x);
  const PagePixels page{bytes.data(), 3, 2, 14};
  struct Case {
    int turns;
    int width, height;
    std::string rows;
  } cases[] = {{0, 3, 2, "123456"}, {1, 2, 3, "415263"}, {2, 3, 2, "654321"}, {3, 2, 3, "362514"}};
  for (const Case& c : cases) {
    const TurnedPixels turned(page, c.turns);
    const PagePixels p = turned.pixels();
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, c.height);
    std::string rows;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) rows += std::to_string(p.bgrx[static_cast<std::size_t>(y * p.bytes_per_row + 4 * x)]);
    EXPECT_EQ(rows, c.rows) << c.turns << " quarter turns";
  }
}

}  // namespace
}  // namespace pallix::engine
