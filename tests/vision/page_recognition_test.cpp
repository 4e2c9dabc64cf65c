// The order of checks in a recognition and what the answer is made of, over
// a scripted recogniser.
#include "page_recognition.h"

#include <gtest/gtest.h>

using namespace PallixVision;

namespace {

class ScriptedService final : public RecognitionService {
 public:
  bool makesImages = true;
  // Holds both en-US and ar-SA so that tests which leave it alone get past the language check.
  std::expected<std::vector<std::string>, std::string> supported = std::vector<std::string>{"en-US", "ar-SA"};
  std::expected<RecognisedPasses, std::string> passes = RecognisedPasses{};

  // Mutable because the overrides that write these are const.
  mutable int imagesMade = 0;
  mutable int runs = 0;
  mutable std::vector<std::string> mainTags;

  std::unique_ptr<PageImage> makeImage(const PagePixels&) const override {
    ++imagesMade;
    if (!makesImages) return nullptr;
    return std::make_unique<PageImage>();
  }
  std::expected<std::vector<std::string>, std::string> supportedTags() const override { return supported; }
  std::expected<RecognisedPasses, std::string> recognise(const PageImage&,
                                                         const std::vector<std::string>& tags) const override {
    ++runs;
    mainTags = tags;
    return passes;
  }
};

// One pixel of four bytes, so a 1 x 1 page needs at least 4 bytes per row.
const std::uint8_t pixel[4] = {};

// Gives an empty string when the answer is not a failure.
std::string errorOf(const Answer& answer) {
  const auto* failure = std::get_if<Failure>(&answer);
  return failure ? failure->message : "";
}

TEST(PageRecognition, BadPageIsReportedBeforeAnythingElse) {
  ScriptedService service;
  service.makesImages = false;
  service.supported = std::unexpected("no data");
  // 3 bytes per row cannot hold one 4-byte pixel.
  EXPECT_EQ(errorOf(recognisePage({pixel, 1, 1, 3, "en-US"}, service)), "no page was given");
  EXPECT_EQ(service.imagesMade, 0);
}

TEST(PageRecognition, ImageFailureComesBeforeLanguages) {
  ScriptedService service;
  service.makesImages = false;
  service.supported = std::vector<std::string>{};
  EXPECT_EQ(errorOf(recognisePage({pixel, 1, 1, 4, "xx"}, service)), "the page could not be made into an image");
}

TEST(PageRecognition, MissingLanguagesStopBeforeTheRun) {
  ScriptedService service;
  service.supported = std::vector<std::string>{"en-US"};
  // ar-SA is reported though the caller never asked for it, since the probe needs it too; it comes
  // after the caller's own tags.
  EXPECT_EQ(errorOf(recognisePage({pixel, 1, 1, 4, "en-US,fr-FR"}, service)),
            "this system's Vision cannot read fr-FR, ar-SA");
  EXPECT_EQ(service.runs, 0);
}

TEST(PageRecognition, FailedQueryMakesEveryTagMissing) {
  ScriptedService service;
  service.supported = std::unexpected("folder gone");
  // Repeated tags stay repeated in the message, and the query's own reason does not appear.
  EXPECT_EQ(errorOf(recognisePage({pixel, 1, 1, 4, "en-US,en-US"}, service)),
            "this system's Vision cannot read en-US, en-US, ar-SA");
}

TEST(PageRecognition, RunFailureCarriesTheServiceReason) {
  ScriptedService service;
  service.passes = std::unexpected("the model would not load");
  EXPECT_EQ(errorOf(recognisePage({pixel, 1, 1, 4, ""}, service)), "Vision failed: the model would not load");
}

TEST(PageRecognition, MainTagsAreTheParsedList) {
  ScriptedService service;
  recognisePage({pixel, 1, 1, 4, ",en-US,,en-US"}, service);
  // Empty entries are dropped but duplicates are kept.
  EXPECT_EQ(service.mainTags, (std::vector<std::string>{"en-US", "en-US"}));
  recognisePage({pixel, 1, 1, 4, ""}, service);
  EXPECT_TRUE(service.mainTags.empty());
}

TEST(PageRecognition, ProbeCountsEveryLineAndArabicOnes) {
  auto line = [](std::optional<std::string> text) {
    RecognisedLine l;
    if (text) l.best = Candidate{.text = *text, .confidence = 1, .glyphs = {}};
    return l;
  };
  ScriptedService service;
  RecognisedPasses passes;
  passes.main = {line("Total 12")};
  // The literal is split because a hex escape would otherwise swallow the following "ab".
  passes.probe = {line("\xD9\x85\xD8\xB1"
                       "ab"),
                  line("\xD9\x85\xD8\xB1"
                       "abc"),
                  line("\xD9\xA1\xD9\xA2"),
                  line("   "),
                  line(std::nullopt),
                  line("")};
  service.passes = passes;
  const Answer answer = recognisePage({pixel, 1, 1, 4, "en-US"}, service);
  const auto& recognition = std::get<Recognition>(answer);
  EXPECT_EQ(recognition.probed, 6);
  // Two Arabic letters against two Latin count as Arabic, against three they do not; the line of
  // Arabic-Indic digits is the second.
  EXPECT_EQ(recognition.arabic, 2);
  ASSERT_EQ(recognition.words.size(), 2u);
  EXPECT_EQ(recognition.words[1].text, "12");
}

}  // namespace
