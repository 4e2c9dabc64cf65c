// The Tesseract layer's own choices: which tag names which model, what
// erasing table rules gains on a ruled page, and where a page is cut into
// bands for the probe.
#include "page_pixels.h"
#include "tesseract/language_tags.h"
#include "tesseract/page_bands.h"
#include "tesseract/rule_removal.h"
#include "tesseract/tessdata_folder.h"
#include "tesseract/tesseract_service.h"
#include "word_collection.h"
#include "word_recall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace PallixVision;

namespace {

struct TagCase {
  const char* model;
  std::optional<std::string> tag;
};

class ModelTags : public testing::TestWithParam<TagCase> {};

TEST_P(ModelTags, AsCallersSpellThem) { EXPECT_EQ(tagForModel(GetParam().model), GetParam().tag); }

INSTANTIATE_TEST_SUITE_P(Models, ModelTags,
                         testing::Values(TagCase{"eng", "en-US"}, TagCase{"ara", "ar-SA"},
                                         TagCase{"chi_sim", "zh-Hans"}, TagCase{"chi_tra", "zh-Hant"},
                                         TagCase{"por", "pt-BR"}, TagCase{"vie", "vi-VT"}, TagCase{"nld", "nl"},
                                         TagCase{"heb", "he"}, TagCase{"kmr", "kmr"}, TagCase{"srp_latn", "sr-Latn"},
                                         TagCase{"deu_latf", "de-Latf"}, TagCase{"osd", std::nullopt},
                                         TagCase{"equ", std::nullopt}, TagCase{"chi_sim_vert", std::nullopt},
                                         TagCase{"ENG", std::nullopt}));

TEST(Tessdata, FolderComesFromTheEnvironment) {
  const char* old = std::getenv("TESSDATA_PREFIX");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  unsetenv("TESSDATA_PREFIX");
  EXPECT_EQ(tessdataFolder(), PALLIX_SYSTEM_TESSDATA);
  setenv("TESSDATA_PREFIX", "", 1);
  EXPECT_EQ(tessdataFolder(), PALLIX_SYSTEM_TESSDATA);
  setenv("TESSDATA_PREFIX", "/opt/models", 1);
  EXPECT_EQ(tessdataFolder(), "/opt/models");
  if (saved) {
    setenv("TESSDATA_PREFIX", saved->c_str(), 1);
  } else {
    unsetenv("TESSDATA_PREFIX");
  }
}

TEST(Tessdata, SystemFolderReadsEnglishAndArabic) {
  TesseractService service(TesseractOptions{.tessdata = PALLIX_SYSTEM_TESSDATA});
  const auto tags = service.supportedTags();
  ASSERT_TRUE(tags.has_value()) << tags.error();
  EXPECT_NE(std::ranges::find(*tags, "en-US"), tags->end());
  EXPECT_NE(std::ranges::find(*tags, "ar-SA"), tags->end());
  EXPECT_FALSE(TesseractService(TesseractOptions{.tessdata = "/nonexistent"}).supportedTags().has_value());
}

VisionTest::Score scoreRuledPage(bool removeRules) {
  const VisionTest::BgrxPage page = VisionTest::loadPage(VisionTest::renderedPage("ruled.pgm"));
  TesseractService service(TesseractOptions{.tessdata = PALLIX_SYSTEM_TESSDATA, .removeRules = removeRules});
  const auto image = service.makeImage(
      PagePixels{.pixels = page.data(), .width = page.width, .height = page.height, .bytesPerRow = page.bytesPerRow});
  if (!image) return {};
  const auto passes = service.recognise(*image, {"en-US"});
  if (!passes) return {};
  std::vector<VisionTest::PageWord> words;
  for (const WordRecord& word : collectWords(passes->main, page.width, page.height)) {
    words.push_back({word.text, word.x0, word.x1, word.top, word.bottom});
  }
  return VisionTest::scoreWords(VisionTest::loadWords(VisionTest::renderedPage("ruled.tsv")), words, page);
}

TEST(RuleRemoval, BringsBackTheWordsOfARuledTable) {
  const VisionTest::Score with = scoreRuledPage(true);
  const VisionTest::Score without = scoreRuledPage(false);
  RecordProperty("recall_with_rules_removed", std::to_string(with.recall()));
  RecordProperty("recall_with_rules_kept", std::to_string(without.recall()));
  EXPECT_GE(with.recall(), 0.95);
  EXPECT_GT(with.recall(), without.recall() + 0.2) << "with " << with.recall() << ", without " << without.recall();
  // The boxes stay in the page's own coordinates (the labels beside the
  // left rule get boxes a little taller than their ink: 10 of 79 words).
  EXPECT_GE(with.boxShare(), 0.85);
}

// A greyish scan of a ruled table turned a little: rows of letters between
// long rules that lean with the page, each rule dark along its middle and
// blurred lighter at its rims.
struct TurnedRuledScan {
  static constexpr int width = 1600, height = 900;
  static constexpr l_uint32 paper = 228, letterInk = 40;
  OwnedPix pix{pixCreate(width, height, 8)};
  double slope;
  std::vector<int> ruleTops = {200, 400, 600};
  static constexpr int heavyRuleX = 805;
  std::vector<std::pair<int, int>> letters;  // top left of each 14 x 22 letter

  explicit TurnedRuledScan(double degrees) : slope(std::tan(degrees * 3.14159265358979 / 180)) {
    pixSetAllArbitrary(pix.get(), paper);
    for (const int top : ruleTops)
      for (int x = 100; x < 1500; ++x) {
        const int y = top + static_cast<int>(std::lround(slope * x));
        for (int dy = -2; dy <= 2; ++dy) pixSetPixel(pix.get(), x, y + dy, std::abs(dy) <= 1 ? 50 : 170);
      }
    // A heavy column rule, two fifths of a letter wide.
    for (int y = 150; y < 650; ++y)
      for (int dx = -4; dx <= 4; ++dx) pixSetPixel(pix.get(), heavyRuleX + dx + static_cast<int>(std::lround(-slope * y)), y, 50);
    for (const int top : ruleTops)
      for (int x = 120; x + 14 < 1480; x += 24) {
        if (std::abs(x + 7 - heavyRuleX) < 20) continue;
        const int y = top - 60 + static_cast<int>(std::lround(slope * x));
        letters.emplace_back(x, y);
        for (int dy = 0; dy < 22; ++dy)
          for (int dx = 0; dx < 14; ++dx) pixSetPixel(pix.get(), x + dx, y + dy, letterInk);
      }
  }
};

TEST(RuleRemoval, ErasesTheRulesOfATurnedScanWholeAndLeavesItsLetters) {
  // Darker than this a pixel is ink to a threshold set between paper and letters.
  constexpr l_uint32 kReadAsInk = 150;
  for (const double degrees : {0.0, 1.5, -2.0}) {
    TurnedRuledScan scan(degrees);
    const OwnedPix cleaned = withoutRules(scan.pix.get());
    ASSERT_TRUE(cleaned) << degrees;
    int inkLeft = 0, whiterThanPaper = 0;
    for (const int top : scan.ruleTops)
      for (int x = 100; x < 1500; ++x)
        for (int dy = -3; dy <= 3; ++dy) {
          l_uint32 grey = 0;
          pixGetPixel(cleaned.get(), x, top + static_cast<int>(std::lround(scan.slope * x)) + dy, &grey);
          inkLeft += grey < kReadAsInk;
          whiterThanPaper += grey > TurnedRuledScan::paper;
        }
    for (int y = 150; y < 650; ++y)
      for (int dx = -4; dx <= 4; ++dx) {
        l_uint32 grey = 0;
        pixGetPixel(cleaned.get(), TurnedRuledScan::heavyRuleX + dx + static_cast<int>(std::lround(-scan.slope * y)), y, &grey);
        inkLeft += grey < kReadAsInk;
      }
    EXPECT_EQ(inkLeft, 0) << degrees << " degrees: rule pixels left";
    EXPECT_EQ(whiterThanPaper, 0) << degrees << " degrees: erased brighter than the paper";
    int lettersLost = 0;
    for (const auto [x, y] : scan.letters) {
      l_uint32 grey = 0;
      pixGetPixel(cleaned.get(), x + 7, y + 11, &grey);
      lettersLost += grey != TurnedRuledScan::letterInk;
    }
    EXPECT_EQ(lettersLost, 0) << degrees;
  }
}

// A white page `rows` tall with dark bars (lines of text) over [top, bottom) row ranges.
OwnedPix pageWithInk(int rows, const std::vector<std::pair<int, int>>& inked) {
  OwnedPix page(pixCreate(2000, rows, 8));
  pixSetAll(page.get());
  for (auto [top, bottom] : inked) {
    Box* box = boxCreate(100, top, 1800, bottom - top);
    pixClearInRect(page.get(), box);
    boxDestroy(&box);
  }
  return page;
}

// Lines of text 30 rows tall every 50 rows, from row 0 to `rows`.
std::vector<std::pair<int, int>> linesOfText(int from, int to) {
  std::vector<std::pair<int, int>> lines;
  for (int top = from; top + 30 <= to; top += 50) lines.emplace_back(top, top + 30);
  return lines;
}

struct BandCase {
  const char* name;
  int rows;
  std::vector<std::pair<int, int>> inked;
  std::vector<int> tops;  // where the bands begin
};

class PageBands : public testing::TestWithParam<BandCase> {};

TEST_P(PageBands, CutOnlyAtBlankRowsNearTheMiddle) {
  OwnedPix page = pageWithInk(GetParam().rows, GetParam().inked);
  const std::vector<PageBand> bands = bandsAtBlankRows(page.get());
  std::vector<int> tops;
  int rows = 0;
  for (const PageBand& band : bands) {
    tops.push_back(band.top);
    EXPECT_EQ(band.top, rows) << "the bands leave a gap or overlap";
    rows += pixGetHeight(band.pix.get());
  }
  EXPECT_EQ(tops, GetParam().tops);
  EXPECT_EQ(rows, GetParam().rows);
  // A cut never runs through a line of text.
  for (int top : tops)
    for (auto [from, to] : GetParam().inked) EXPECT_FALSE(top > from && top < to) << "cut at " << top;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageBands,
    testing::Values(
        // Of the blank rows between lines, the one nearest the middle: the
        // line above ends at 1480, the next begins at 1500.
        BandCase{"textPage", 3000, linesOfText(0, 3000), {0, 1499}},
        BandCase{"shortPage", 1800, linesOfText(0, 1800), {0}},
        // A picture over the whole middle leaves no blank row to cut at.
        BandCase{"pictureInTheMiddle", 3000, {{1000, 2000}}, {0}},
        BandCase{"blankPage", 3000, {}, {0, 1500}}),
    [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST(PageBands, LinesOfALowerBandArePlacedInThePage) {
  // A line over rows 1500-1750 of a 2000-row page, read in the band of rows
  // 1000-2000, where it lies over rows 500-750.
  std::vector<RecognisedLine> lines(1);
  lines[0].box = NormalisedBox{.minX = 0.1, .maxX = 0.9, .minY = 0.25, .maxY = 0.5};
  lines[0].best = Candidate{.text = "x", .confidence = 1, .glyphs = {Glyph{.begin = 0, .end = 1, .box = lines[0].box}}};
  placeInPage(lines, 1000, 1000, 2000);
  EXPECT_DOUBLE_EQ(lines[0].box.minY, 0.125);
  EXPECT_DOUBLE_EQ(lines[0].box.maxY, 0.25);
  EXPECT_DOUBLE_EQ(lines[0].box.minX, 0.1);
  EXPECT_DOUBLE_EQ(lines[0].best->glyphs[0].box.minY, 0.125);
}

}  // namespace
