// Words from recognised lines: where words split, which box each gets, and
// how boxes become pixels.
#include "word_collection.h"

#include <gtest/gtest.h>

using namespace PallixVision;

namespace {

// Fractions of the image with y growing upwards, so maxY is the upper edge: on an image 100 high
// this line runs from top 50 to bottom 60.
constexpr NormalisedBox lineBox{.minX = 0.1, .maxX = 0.9, .minY = 0.4, .maxY = 0.5};

// A line whose every byte is its own glyph, boxed by its byte position, so
// a word's box tells which bytes it covers.
RecognisedLine lineOf(std::string text, float confidence = 0.5f, bool glyphs = true) {
  Candidate candidate{.text = text, .confidence = confidence, .glyphs = {}};
  // Without glyphs the list stays empty, the case in which collectWords has only the line's box to
  // go by.
  if (glyphs) {
    // Counts bytes, not characters: a two-byte letter gets two glyphs. Byte 4 spans x from 0.04 to
    // 0.05.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const double x = static_cast<double>(i) / 100;
      candidate.glyphs.push_back(
          Glyph{.begin = i, .end = i + 1, .box = {.minX = x, .maxX = x + 0.01, .minY = 0.4, .maxY = 0.5}});
    }
  }
  return RecognisedLine{.box = lineBox, .best = std::move(candidate)};
}

std::vector<std::string> texts(const std::vector<WordRecord>& words) {
  std::vector<std::string> out;
  for (const WordRecord& word : words) out.push_back(word.text);
  return out;
}

struct SplitCase {
  std::string line;
  std::vector<std::string> words;
};

class WordSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(WordSplit, OneWordPerRunOfNonWhitespace) {
  // Only the texts are compared; boxes and confidence are left to the tests below.
  EXPECT_EQ(texts(collectWords({lineOf(GetParam().line)}, 100, 100)), GetParam().words);
}

// An empty line and a line of blanks must give no word at all, not an empty one. Some literals are
// cut in two after an escape because a hex escape takes in every hex digit that follows: in
// "\xA0due" the d would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Lines, WordSplit,
                         testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}},
                                         SplitCase{"  total  1,234.50", {"total", "1,234.50"}},
                                         SplitCase{" a\tb\nc ", {"a", "b", "c"}},
                                         // No-break space and ideographic space are white space.
                                         SplitCase{"net\xC2\xA0"
                                                   "due",
                                                   {"net", "due"}},
                                         SplitCase{"a\xE3\x80\x80"
                                                   "b",
                                                   {"a", "b"}},
                                         // A blank carrying a combining mark is still a blank, mark and all.
                                         SplitCase{"a \xCC\x81"
                                                   "b",
                                                   {"a", "b"}},
                                         // Zero-width space has no White_Space property: it stays in the word.
                                         SplitCase{"a\xE2\x80\x8B"
                                                   "b",
                                                   {"a\xE2\x80\x8B"
                                                    "b"}},
                                         SplitCase{"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD9\xA1\xD9\xA2",
                                                   {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD9\xA1\xD9\xA2"}}));

// In "ab  cde" the bytes 0 and 1 are the first word, 2 and 3 are blanks and 4 to 6 are the second
// word, so its box must leave out the glyphs of the blanks. Width and height differ so that a
// mix-up of the two would show.
TEST(WordCollection, BoxIsTheUnionOfItsGlyphs) {
  const auto words = collectWords({lineOf("ab  cde")}, 1000, 200);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_DOUBLE_EQ(words[1].x0, 40);       // glyph 4 starts at 0.04
  EXPECT_DOUBLE_EQ(words[1].x1, 70);       // glyph 6 ends at 0.07
  EXPECT_DOUBLE_EQ(words[1].top, 100);     // (1 - 0.5) * 200
  EXPECT_DOUBLE_EQ(words[1].bottom, 120);  // (1 - 0.4) * 200
}

// Both words get the very same box, as nothing tells where in the line each one stands.
TEST(WordCollection, WithoutGlyphsTheLineBoxStandsIn) {
  const auto words = collectWords({lineOf("two words", 0.75f, false)}, 200, 100);
  ASSERT_EQ(words.size(), 2u);
  for (const WordRecord& word : words) {
    EXPECT_DOUBLE_EQ(word.x0, 0.1 * 200);
    EXPECT_DOUBLE_EQ(word.x1, 0.9 * 200);
    EXPECT_DOUBLE_EQ(word.top, (1 - 0.5) * 100);
    EXPECT_DOUBLE_EQ(word.bottom, (1 - 0.4) * 100);
    // Widening a float to double is exact, so equality needs no tolerance.
    EXPECT_EQ(word.confidence, static_cast<double>(0.75f));
  }
}

// The fallback to the line's box is made word by word, so one line can yield both kinds of box.
TEST(WordCollection, GlyphsMissingForPartOfALine) {
  RecognisedLine line = lineOf("ab cd");
  // Keeps the glyphs of bytes 0 and 1. The word "cd" starts at byte 3, whose glyph would have put
  // x0 at 3; the line's box puts it at 10.
  line.best->glyphs.resize(2);  // only "ab" has boxes
  const auto words = collectWords({line}, 100, 100);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_DOUBLE_EQ(words[0].x1, 2);
  EXPECT_DOUBLE_EQ(words[1].x0, 10);  // the line's box
}

// Confidence belongs to the line, so "first" and "line" share 0.25. A line without a candidate is
// skipped and does not disturb the words around it.
TEST(WordCollection, LinesWithoutCandidateGiveNothingAndOrderIsKept) {
  RecognisedLine empty{.box = lineBox, .best = std::nullopt};
  const auto words = collectWords({lineOf("first line", 0.25f), empty, lineOf("second", 0.5f)}, 10, 10);
  EXPECT_EQ(texts(words), (std::vector<std::string>{"first", "line", "second"}));
  EXPECT_EQ(words[0].confidence, 0.25);
  EXPECT_EQ(words[1].confidence, 0.25);
  EXPECT_EQ(words[2].confidence, 0.5);
}

TEST(PlaceWord, EdgesOfTheImage) {
  // The y axis turns over on the way to pixels: top comes from maxY and bottom from minY, so the
  // full box starts at top 0.
  const WordRecord full = placeWord("w", 1, NormalisedBox{.minX = 0, .maxX = 1, .minY = 0, .maxY = 1}, 640, 480);
  EXPECT_EQ(full.x0, 0);
  EXPECT_EQ(full.x1, 640);
  EXPECT_EQ(full.top, 0);
  EXPECT_EQ(full.bottom, 480);
  // Neither clamped nor rounded.
  const WordRecord outside =
      placeWord("w", 1, NormalisedBox{.minX = -0.25, .maxX = 1.5, .minY = -0.5, .maxY = 1.25}, 4, 2);
  // x runs from -0.25 * 4 = -1 to 1.5 * 4 = 6; top is (1 - 1.25) * 2 = -0.5 and bottom (1 + 0.5) *
  // 2 = 3. These fractions are exact in binary, which allows plain equality.
  EXPECT_EQ(outside.x0, -1);
  EXPECT_EQ(outside.x1, 6);
  EXPECT_EQ(outside.top, -0.5);
  EXPECT_EQ(outside.bottom, 3);
}

}  // namespace
