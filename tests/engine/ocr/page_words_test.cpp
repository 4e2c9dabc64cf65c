// Recognised words placed on the page as a text layer would place them.
#include "ocr/page_words.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

RecognisedWord word(std::string text, Box box) { return {std::move(text), box, 0.9}; }

TEST(PageWords, PixelsBecomePagePoints) {
  // A letter page drawn at 300 dpi: 2550 x 3300 pixels for 612 x 792 points.
  Recognition r;
  r.words = {word("Total", {300, 600, 500, 660})};
  const auto words = words_on_page(r, {2550, 3300, 612, 792});
  ASSERT_EQ(words.size(), 1u);
  EXPECT_DOUBLE_EQ(words[0].box.x0, 72);
  EXPECT_DOUBLE_EQ(words[0].box.y0, 144);
  EXPECT_DOUBLE_EQ(words[0].box.x1, 120);
  EXPECT_DOUBLE_EQ(words[0].box.y1, 158.4);
  EXPECT_DOUBLE_EQ(words[0].baseline, 158.4);  // no descender: the ink stands on the baseline
}

TEST(PageWords, OneLineOneFontSizeWhateverTheLetters) {
  // Ink of one 10-point line: capitals and digits 7.2 points tall, "was" 5,
  // "gap" from the x-height down through its descenders 7.1.
  Recognition r;
  r.words = {word("Total", {0, 2.8, 30, 10}), word("was", {35, 5, 55, 10}), word("gap", {60, 5, 80, 12.1}),
             word("(1,234)", {85, 2.4, 120, 12.1})};
  const auto words = words_on_page(r, {612, 792, 612, 792});
  ASSERT_EQ(words.size(), 4u);
  for (const Word& w : words) {
    EXPECT_NEAR(w.font_size, 10, 0.5) << w.text;
    EXPECT_NEAR(w.baseline, 10, 0.3) << w.text;
  }
}

TEST(PageWords, LoneMarksTakeTheLineTheirWordsAreOn) {
  // A 10-point line: "- 16 003" with its minus read apart, a lone dash for
  // nil, a full stop, an em dash and a dash misread as "a"; their boxes are
  // a point tall or less.
  Recognition r;
  r.words = {word("Result", {0, 2.8, 30, 10}),        word("-", {40, 6.8, 43, 7.6}),
             word("16", {45, 2.8, 55, 10}),           word("003", {58, 2.8, 72, 10}),
             word("-", {90, 6.9, 93, 7.5}),           word(".", {100, 9, 101, 10}),
             word("\u2014", {110, 6.7, 120, 7.5}), word("a", {122, 6.8, 128, 7.6}),
             word("total", {130, 2.8, 150, 10})};
  const auto words = words_on_page(r, {612, 792, 612, 792});
  ASSERT_EQ(words.size(), 9u);
  for (const Word& w : words) {
    EXPECT_NEAR(w.font_size, 10, 0.5) << w.text;
    EXPECT_NEAR(w.baseline, 10, 0.6) << w.text;
  }
}

TEST(PageWords, RuleMarksStuckToWordsAreNotText) {
  const struct {
    const char* read;
    const char* want;  // "" when the word is all rule
    double x0, x1;     // of a word read over 0..110
  } cases[] = {
      {"15,520,726|", "15,520,726", 0, 100},
      {"_Punjab", "Punjab", 110.0 / 7, 110},
      {"|Total||", "Total", 110.0 / 8, 110 - 2 * 110.0 / 8},
      {"a|b", "a|b", 0, 110},
      {"|", "", 0, 0},
      {"__|_", "", 0, 0},
  };
  for (const auto& c : cases) {
    Recognition r;
    r.words = {word(c.read, {0, 0, 110, 10})};
    const auto words = words_on_page(r, {612, 792, 612, 792});
    if (*c.want == 0) {
      EXPECT_TRUE(words.empty()) << c.read;
      continue;
    }
    ASSERT_EQ(words.size(), 1u) << c.read;
    EXPECT_EQ(words[0].text, c.want);
    EXPECT_NEAR(words[0].box.x0, c.x0, 1e-9) << c.read;
    EXPECT_NEAR(words[0].box.x1, c.x1, 1e-9) << c.read;
  }
}

TEST(PageWords, NothingFromAnImageWithoutSize) {
  Recognition r;
  r.words = {word("a", {1, 1, 2, 2})};
  EXPECT_TRUE(words_on_page(r, {0, 100, 612, 792}).empty());
  EXPECT_TRUE(words_on_page(r, {100, 100, 0, 792}).empty());
}

}  // namespace
}  // namespace pallix::engine
