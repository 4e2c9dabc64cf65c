// The Tesseract layer's own choices: which tag names which model, and what
// erasing table rules gains on a ruled page.
#include "page_pixels.h"
#include "tesseract/language_tags.h"
#include "tesseract/tessdata_folder.h"
#include "tesseract/tesseract_service.h"
#include "word_collection.h"
#include "word_recall.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
