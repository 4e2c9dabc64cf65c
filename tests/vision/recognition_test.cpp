// Real pages through the exported symbols: the words recognised against each
// page's own text layer, their boxes, the Arabic probe counts.
#include "page_pixels.h"
#include "vision_library.h"
#include "word_recall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

using namespace VisionTest;

namespace {

JsonValue recognised(const BgrxPage& page, const char* languages) {
  return parsed(vision().recogniseText(page.data(), page.width, page.height, page.bytesPerRow, languages));
}

struct PageCase {
  const char* name;
  double leastRecall;
  double leastBoxShare = 0.97;
};

class TextPages : public testing::TestWithParam<PageCase> {};

TEST_P(TextPages, WordsMatchTheTextLayer) {
  const std::string name = GetParam().name;
  const std::string pgm = renderedPage(name + ".pgm");
  if (!std::filesystem::exists(pgm)) GTEST_SKIP() << "not rendered: " << pgm;

  const BgrxPage page = loadPage(pgm);
  const JsonValue answer = recognised(page, "en-US");
  ASSERT_FALSE(answer.object().contains("error")) << answer["error"].string();
  const Score score = scoreWords(loadWords(renderedPage(name + ".tsv")), answerWords(answer), page);

  RecordProperty("recall", std::to_string(score.recall()));
  RecordProperty("box_share", std::to_string(score.boxShare()));
  EXPECT_GE(score.recall(), GetParam().leastRecall) << score.found << " of " << score.expected << " words";
  EXPECT_GE(score.boxShare(), GetParam().leastBoxShare) << score.fitting << " of " << score.found << " boxes fit";
  EXPECT_EQ(answer["arabic"].number(), 0);

  for (const JsonValue& word : answer["words"].array()) {
    EXPECT_GE(word["c"].number(), 0.0);
    EXPECT_LE(word["c"].number(), 1.0);
    EXPECT_FALSE(word["t"].string().empty());
    EXPECT_EQ(word["t"].string().find(' '), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Rendered, TextPages,
                         testing::Values(PageCase{"plain", 0.97},
                                         // Tesseract's glyph boxes for the labels beside the table's
                                         // left rule reach 6 to 7 pixels above and below their ink
                                         // (10 of 79 words); the figures' boxes fit.
                                         PageCase{"ruled", 0.95, 0.85}, PageCase{"small", 0.97},
                                         // Government report pages from the shared data, when present.
                                         // The plain page's footnote numbers are superscripts that
                                         // Tesseract fuses to the word before, and its en dashes
                                         // come out as hyphens: 16 of its 18 misses.
                                         PageCase{"report-plain", 0.96},
                                         // Its "$000's" headings have ink beyond the font's ascent
                                         // and descent, and footnote marks fused to figures widen
                                         // their boxes.
                                         PageCase{"report-ruled-a", 0.95, 0.96}, PageCase{"report-ruled-b", 0.95}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

// Image-only copies of report pages: rotated, blurred, speckled and JPEG
// compressed, so compared by text alone with the original's text layer.
class ScannedPages : public testing::TestWithParam<PageCase> {};

TEST_P(ScannedPages, WordsMatchTheOriginalText) {
  const std::string name = GetParam().name;
  const std::string pgm = renderedPage(name + ".pgm");
  if (!std::filesystem::exists(pgm)) GTEST_SKIP() << "not rendered: " << pgm;
  const JsonValue answer = recognised(loadPage(pgm), "en-US");
  ASSERT_FALSE(answer.object().contains("error")) << answer["error"].string();
  const Score score = scoreTexts(loadWords(renderedPage(name + ".tsv")), answerWords(answer));
  RecordProperty("recall", std::to_string(score.recall()));
  EXPECT_GE(score.recall(), GetParam().leastRecall) << score.found << " of " << score.expected << " words";
  EXPECT_EQ(answer["arabic"].number(), 0);
}

// Speckles split words ("Mellon's" into "Mellon'" and "s") and the shaded
// header row reads poorly: these are the figures measured, kept from sliding.
INSTANTIATE_TEST_SUITE_P(Scans, ScannedPages,
                         testing::Values(PageCase{"scan-ruled-a", 0.86}, PageCase{"scan-ruled-c", 0.93}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

TEST(Recognition, ArabicPageProbesAsArabic) {
  const JsonValue answer = recognised(loadPage(renderedPage("arabic.pgm")), "ar-SA");
  ASSERT_FALSE(answer.object().contains("error"));
  const double probed = answer["probed"].number();
  EXPECT_GE(probed, 4);
  EXPECT_GE(answer["arabic"].number() * 2, probed);
  // Right-to-left words come out in reading order, letters in logical order.
  const Score score = scoreTexts(loadWords(renderedPage("arabic.tsv")), answerWords(answer));
  EXPECT_GE(score.recall(), 0.9) << score.found << " of " << score.expected << " words";
}

TEST(Recognition, ProbeCountsDoNotDependOnTheAskedLanguages) {
  // Asked in the probe's own languages, the page is read once for both.
  const BgrxPage page = loadPage(renderedPage("arabic.pgm"));
  const JsonValue arabicFirst = recognised(page, "ar-SA,en-US");
  const JsonValue english = recognised(page, "en-US");
  ASSERT_FALSE(arabicFirst.object().contains("error"));
  ASSERT_FALSE(english.object().contains("error"));
  EXPECT_EQ(arabicFirst["probed"].number(), english["probed"].number());
  EXPECT_EQ(arabicFirst["arabic"].number(), english["arabic"].number());
  EXPECT_GE(arabicFirst["arabic"].number() * 2, arabicFirst["probed"].number());
}

TEST(Recognition, BlankPageHasNothing) {
  const JsonValue answer = recognised(loadPage(renderedPage("blank.pgm")), "en-US");
  ASSERT_FALSE(answer.object().contains("error"));
  EXPECT_TRUE(answer["words"].array().empty());
  EXPECT_EQ(answer["probed"].number(), 0);
  EXPECT_EQ(answer["arabic"].number(), 0);
}

TEST(Recognition, RowPaddingAndFillerBytesAreIgnored) {
  const std::string pgm = renderedPage("small.pgm");
  const BgrxPage packed = loadPage(pgm);
  const BgrxPage padded = loadPage(pgm, 12);
  BgrxPage filled = packed;
  for (std::size_t i = 3; i < filled.bytes.size(); i += 4) filled.bytes[i] = 0;
  const VisionLibrary& lib = vision();
  const std::string expected =
      lib.recogniseText(packed.data(), packed.width, packed.height, packed.bytesPerRow, "en-US");
  EXPECT_EQ(lib.recogniseText(padded.data(), padded.width, padded.height, padded.bytesPerRow, "en-US"), expected);
  EXPECT_EQ(lib.recogniseText(filled.data(), filled.width, filled.height, filled.bytesPerRow, "en-US"), expected);
}

TEST(Recognition, EmptyAndRepeatedListsReadAsEnglish) {
  const BgrxPage page = loadPage(renderedPage("small.pgm"));
  const VisionLibrary& lib = vision();
  const std::string english = lib.recogniseText(page.data(), page.width, page.height, page.bytesPerRow, "en-US");
  EXPECT_EQ(lib.recogniseText(page.data(), page.width, page.height, page.bytesPerRow, ""), english);
  EXPECT_EQ(lib.recogniseText(page.data(), page.width, page.height, page.bytesPerRow, "en-US,en-US"), english);
}

TEST(Recognition, WordsOfOneLineShareTheLineConfidence) {
  const JsonValue answer = recognised(loadPage(renderedPage("small.pgm")), "en-US");
  // Each word belongs to the text layer's line nearest to its middle.
  std::vector<double> lineMiddles;
  for (const PageWord& word : loadWords(renderedPage("small.tsv"))) {
    const double middle = (word.top + word.bottom) / 2;
    if (std::ranges::find(lineMiddles, middle) == lineMiddles.end()) lineMiddles.push_back(middle);
  }
  ASSERT_EQ(lineMiddles.size(), 3u);
  std::map<std::size_t, std::vector<double>> byLine;
  for (const JsonValue& word : answer["words"].array()) {
    const double middle = (word["top"].number() + word["bottom"].number()) / 2;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < lineMiddles.size(); ++i) {
      if (std::abs(lineMiddles[i] - middle) < std::abs(lineMiddles[nearest] - middle)) nearest = i;
    }
    byLine[nearest].push_back(word["c"].number());
  }
  ASSERT_EQ(byLine.size(), 3u);
  for (const auto& [line, confidences] : byLine) {
    for (double c : confidences) EXPECT_EQ(c, confidences.front()) << "line " << line;
  }
}

}  // namespace
