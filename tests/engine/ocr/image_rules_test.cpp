// Rules found in a page image: long thin runs of ink, at the scan's slope.
#include "ocr/image_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pallix::engine {
namespace {

// A white page `points` wide drawn at `dpi`, 4 bytes a pixel.
struct Sheet {
  double scale;  // pixels a point
  int width, height;
  std::vector<std::uint8_t> bytes;
  Sheet(double points_wide, double points_high, double dpi)
      : scale(dpi / 72),
        width(static_cast<int>(points_wide * scale)),
        height(static_cast<int>(points_high * scale)),
        bytes(static_cast<std::size_t>(4 * width * height), 255) {}
  void ink(int x, int y, std::uint8_t grey = 40) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::fill_n(&bytes[static_cast<std::size_t>(4 * (y * width + x))], 3, grey);
  }
  // A straight stroke from (x0, y0) to (x1, y1) in points, `thick` points across.
  void stroke(double x0, double y0, double x1, double y1, double thick) {
    const double length = std::hypot(x1 - x0, y1 - y0) * scale;
    const double nx = -(y1 - y0) / std::hypot(x1 - x0, y1 - y0), ny = (x1 - x0) / std::hypot(x1 - x0, y1 - y0);
    for (double t = 0; t <= length; t += 0.5)
      for (double a = -thick * scale / 2; a <= thick * scale / 2; a += 0.5) {
        const double x = x0 * scale + (x1 - x0) * scale * t / length + nx * a;
        const double y = y0 * scale + (y1 - y0) * scale * t / length + ny * a;
        ink(static_cast<int>(x), static_cast<int>(y));
      }
  }
  void block(double x0, double y0, double x1, double y1) {
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
      for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) ink(x, y);
  }
  PagePixels pixels() const { return {bytes.data(), width, height, 4 * width}; }
};

constexpr double kWidth = 300, kHeight = 200;

struct Case {
  std::string name;
  double dpi;
  double slope;                   // the page's turn, as its text shows it
  void (*draw)(Sheet&, double);   // draws at that slope
  std::vector<Box> horizontal;    // expected, in points; matched within a point
  std::vector<Box> vertical;
};

void expect_boxes(const std::vector<Box>& got, const std::vector<Box>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x0, want[i].x0, 1.0) << what << " " << i;
    EXPECT_NEAR(got[i].x1, want[i].x1, 1.0) << what << " " << i;
    EXPECT_NEAR(got[i].cy(), want[i].cy(), 1.0) << what << " " << i;
    EXPECT_NEAR(got[i].y0, want[i].y0, 1.0) << what << " " << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1.0) << what << " " << i;
  }
}

TEST(ImageRules, FoundAtTheirPlaceAndOnlyThem) {
  const std::vector<Case> cases = {
      {"a level rule and a column rule", 300, 0,
       [](Sheet& s, double) {
         s.stroke(20, 50, 220, 50, 0.8);
         s.stroke(120, 60, 120, 160, 0.8);
       },
       {{20, 49.6, 220, 50.4}},
       {{119.6, 60, 120.4, 160}}},
      {"the same at 200 dpi", 200, 0,
       [](Sheet& s, double) {
         s.stroke(20, 50, 220, 50, 0.8);
         s.stroke(120, 60, 120, 160, 0.8);
       },
       {{20, 49.6, 220, 50.4}},
       {{119.6, 60, 120.4, 160}}},
      {"a page turned by two degrees: one rule each, about their middles", 300, std::tan(2 * M_PI / 180),
       [](Sheet& s, double k) {
         // Turned about the top-left corner: rows fall to the right, columns lean left.
         s.stroke(20, 50 + k * 20, 220, 50 + k * 220, 0.8);
         s.stroke(250 - k * 40, 40, 250 - k * 190, 190, 0.8);
       },
       {{20, 50 + std::tan(2 * M_PI / 180) * 120 - 0.4, 220, 50 + std::tan(2 * M_PI / 180) * 120 + 0.4}},
       {{250 - std::tan(2 * M_PI / 180) * 115 - 0.4, 40, 250 - std::tan(2 * M_PI / 180) * 115 + 0.4, 190}}},
      {"a rule with the scanner's dropouts is one rule", 300, 0,
       [](Sheet& s, double) {
         s.stroke(20, 80, 220, 80, 0.8);
         for (const double x : {60.0, 61.0, 150.0})
           for (int y = static_cast<int>(78 * s.scale); y < static_cast<int>(82 * s.scale); ++y)
             s.ink(static_cast<int>(x * s.scale), y, 255);
       },
       {{20, 79.6, 220, 80.4}},
       {}},
      {"a double rule is two rules", 300, 0,
       [](Sheet& s, double) {
         s.stroke(40, 100, 140, 100, 0.6);
         s.stroke(40, 102.5, 140, 102.5, 0.6);
       },
       {{40, 99.7, 140, 100.3}, {40, 102.2, 140, 102.8}},
       {}},
      {"a filled bar, dots and strokes of letters are no rules", 300, 0,
       [](Sheet& s, double) {
         s.block(20, 20, 200, 32);                                    // a shaded heading
         for (double x = 20; x < 200; x += 3) s.block(x, 60, x + 1, 61);  // a dotted leader
         for (double x = 20; x < 200; x += 12) s.stroke(x, 90, x + 8, 90, 0.8);  // underlined letters
         s.stroke(30, 120, 30, 140, 0.8);                             // a tall letter's stem
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    Sheet sheet(kWidth, kHeight, c.dpi);
    c.draw(sheet, c.slope);
    const ImageRules rules = rules_in_image(InkMap(sheet.pixels()), kWidth, c.slope);
    expect_boxes(rules.horizontal, c.horizontal, c.name + ": horizontal");
    expect_boxes(rules.vertical, c.vertical, c.name + ": vertical");
  }
}

TEST(ImageRules, NothingFromAnEmptyOrMalformedImage) {
  Sheet sheet(kWidth, kHeight, 100);
  sheet.stroke(20, 50, 220, 50, 1);
  EXPECT_TRUE(rules_in_image(InkMap({nullptr, 10, 10, 40}), kWidth, 0).horizontal.empty());
  EXPECT_TRUE(rules_in_image(InkMap({sheet.bytes.data(), sheet.width, sheet.height, 8}), kWidth, 0).horizontal.empty());
  const InkMap ink(sheet.pixels());
  EXPECT_TRUE(rules_in_image(ink, 0, 0).horizontal.empty());
  EXPECT_TRUE(rules_in_image(ink, kWidth, NAN).horizontal.empty());
  EXPECT_EQ(rules_in_image(ink, kWidth, 0).horizontal.size(), 1u);
}

TEST(ImageRules, TurnedInkKeepsItsRulesInTheirTurnedPlace) {
  Sheet sheet(kWidth, kHeight, 100);
  sheet.stroke(20, 50, 220, 50, 1);
  // A quarter turn clockwise: the rule 50 points from the top is now upright,
  // 50 points from the right edge of a page kHeight wide.
  const ImageRules once = rules_in_image(InkMap(sheet.pixels()).turned(1), kHeight, 0);
  ASSERT_EQ(once.vertical.size(), 1u);
  EXPECT_TRUE(once.horizontal.empty());
  EXPECT_NEAR(once.vertical[0].cx(), kHeight - 50, 1.0);
  EXPECT_NEAR(once.vertical[0].y0, 20, 1.0);
  EXPECT_NEAR(once.vertical[0].y1, 220, 1.0);
  const ImageRules upside_down = rules_in_image(InkMap(sheet.pixels()).turned(2), kWidth, 0);
  ASSERT_EQ(upside_down.horizontal.size(), 1u);
  EXPECT_NEAR(upside_down.horizontal[0].cy(), kHeight - 50, 1.0);
  EXPECT_NEAR(upside_down.horizontal[0].x0, kWidth - 220, 1.0);
}

TEST(ImageRules, MarksReadFromARuleAreDropped) {
  // A column rule at x = 100 and a row rule at y = 50 on a page turned so
  // that rows fall 0.02 points a point to the right (columns lean left).
  const double slope = 0.02;
  const ImageRules rules{{{20, 49.6, 220, 50.4}}, {{99.6, 60, 100.4, 160}}};
  auto word = [](const char* text, Box box) { return Word{text, box, box.y1, 10}; };
  const struct {
    Word word;
    bool kept;
  } cases[] = {
      {word("]", {99, 105, 101.5, 115}), false},     // on the column rule where it runs at y = 110
      {word("|", {97, 150, 98.5, 158}), false},      // lower down the rule leans left: x = 99.1
      {word("]", {110, 105, 112, 115}), true},       // beside no rule
      {word("1", {99, 105, 101.5, 115}), true},      // a figure stays whatever it sits on
      {word("(", {99, 105, 101.5, 115}), true},      // the start of a negative amount
      {word("_~", {150, 50.8, 160, 52.2}), false},   // along the row rule, which is at y = 50.7 there
      {word("-", {150, 45, 153, 46}), true},         // a dash above the rule, in its row
      {word("Total", {150, 49, 170, 55}), true},
  };
  for (const auto& c : cases) {
    const auto kept = words_off_rules({c.word}, rules, slope);
    EXPECT_EQ(kept.size(), c.kept ? 1u : 0u) << c.word.text << " at " << c.word.box.x0 << "," << c.word.box.y0;
  }
}

TEST(ImageRules, MarksStuckToAWordAtAColumnRuleAreTakenOff) {
  const ImageRules rules{{}, {{99.6, 60, 100.4, 160}, {199.6, 60, 200.4, 160}}};
  auto word = [](const char* text, double x0, double x1) { return Word{text, {x0, 105, x1, 115}, 115, 10}; };
  const struct {
    Word word;
    const char* want;
    double x0, x1;
  } cases[] = {
      {word("\u2018Kerala", 99.5, 130), "Kerala", 103.857, 130},  // a quote at the rule
      {word("439]", 180, 200.5), "439", 180, 195.375},              // a bracket at the next rule
      {word("[164]", 99.8, 125), "164]", 104.84, 125},             // only its front is at a rule
      {word("\u2018Kerala", 110, 140), "\u2018Kerala", 110, 140},  // away from any rule: left as read
      {word("1,234", 99.5, 130), "1,234", 99.5, 130},             // no mark to take
  };
  for (const auto& c : cases) {
    const auto kept = words_off_rules({c.word}, rules, 0);
    ASSERT_EQ(kept.size(), 1u) << c.word.text;
    EXPECT_EQ(kept[0].text, c.want) << c.word.text;
    EXPECT_NEAR(kept[0].box.x0, c.x0, 0.01) << c.word.text;
    EXPECT_NEAR(kept[0].box.x1, c.x1, 0.01) << c.word.text;
  }
}

}  // namespace
}  // namespace pallix::engine
