#include "pdf/overprint.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

Word word(const char* text, double x, double y) { return Word{text, {x, y, x + 30, y + 10}, y + 8, 10, false, false}; }

TEST(Overprint, FakeBoldCopiesMergeIntoOneBoldWord) {
  std::vector<Word> words = {word("Total", 100, 200), word("1,234", 300, 200), word("Total", 100.3, 200),
                             word("Total", 100.6, 200.2)};
  merge_overprinted_words(words);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].text, "Total");
  EXPECT_TRUE(words[0].bold);
  EXPECT_EQ(words[1].text, "1,234");
  EXPECT_FALSE(words[1].bold);
}

TEST(Overprint, CopiesEitherSideOfAGridLineStillMerge) {
  // The lookup works in squares of a few points; a copy just across a square's
  // edge must still be found.
  std::vector<Word> words = {word("Net", 7.9, 15.9), word("Net", 8.1, 16.1), word("Net", 7.95, 16.0)};
  merge_overprinted_words(words);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_TRUE(words[0].bold);
}

TEST(Overprint, RepeatsInOtherCellsStay) {
  // The same dash in the next column and the same amount on the next row.
  std::vector<Word> words = {word("-", 100, 200), word("-", 140, 200), word("10", 100, 212), word("10", 100, 200)};
  merge_overprinted_words(words);
  EXPECT_EQ(words.size(), 4u);
  for (const Word& w : words) EXPECT_FALSE(w.bold);
}

}  // namespace
}  // namespace pallix::engine
