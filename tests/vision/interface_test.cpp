// The C interface through the exported symbols: argument checks, language
// lists, the missing-language rule and what an answer is.
#include "page_pixels.h"
#include "tessdata_override.h"
#include "vision_library.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <climits>
#include <cstdio>

using namespace VisionTest;

namespace {

const std::string noPage = "no page was given";
// Followed in the answers by the unreadable tags, joined with a comma and a blank.
const std::string cannotRead = "this system's Vision cannot read ";

TEST(Free, AcceptsNull) { vision().free(nullptr); }

// The same question asked twice must give two buffers, because the caller frees each answer on its
// own. All three stay alive until they have been compared, since an address that was freed could
// be handed out again.
TEST(Answers, AreSeparateAllocations) {
  const VisionLibrary& lib = vision();
  char* first = lib.check(nullptr);
  char* second = lib.check(nullptr);
  char* third = lib.recognise(nullptr, 1, 1, 4, "");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_NE(first, third);
  lib.free(first);
  lib.free(second);
  lib.free(third);
}

TEST(Check, NullListIsNoLanguages) { EXPECT_EQ(errorOf(vision().checkText(nullptr)), "no languages were given"); }

struct CheckCase {
  const char* languages;
  const char* missing;  // nullptr: every language is readable
};

class CheckList : public testing::TestWithParam<CheckCase> {};

// Success is an empty object, so the first branch checks that there are no keys at all and not
// merely no error.
TEST_P(CheckList, NamesExactlyTheUnreadableTags) {
  const std::string answer = vision().checkText(GetParam().languages);
  if (GetParam().missing == nullptr) {
    EXPECT_TRUE(parsed(answer).object().empty()) << answer;
  } else {
    EXPECT_EQ(errorOf(answer), cannotRead + GetParam().missing);
  }
}

// Empty items between commas are skipped, while unreadable tags keep their order and their
// repeats: "xx-XX,en-US,xx-XX" names xx-XX twice. Tags are compared with case, so "EN-US" is
// unreadable although "en-US" is fine.
INSTANTIATE_TEST_SUITE_P(Languages, CheckList,
                         testing::Values(CheckCase{"", nullptr}, CheckCase{",,,", nullptr}, CheckCase{"en-US", nullptr},
                                         CheckCase{"en-US,,ar-SA,", nullptr},
                                         CheckCase{"en-US,en-US,ar-SA,ar-SA", nullptr},
                                         // The blank after the comma belongs to the tag.
                                         CheckCase{"en-US, ar-SA", " ar-SA"}, CheckCase{"EN-US,en-us", "EN-US, en-us"},
                                         CheckCase{"xx-XX,en-US,xx-XX", "xx-XX, xx-XX"}, CheckCase{"eng", "eng"},
                                         // A comma carrying a combining acute accent does not separate.
                                         CheckCase{"en-US,\xCC\x81"
                                                   "ar-SA",
                                                   "en-US,\xCC\x81"
                                                   "ar-SA"},
                                         // Bytes that are not UTF-8 become U+FFFD.
                                         CheckCase{"en-US,\xFF", "\xEF\xBF\xBD"}));

TEST(MissingArabic, EveryCallNamesArSaLast) {
  const TemporaryTessdata folder("no-arabic", {"eng"});
  // Declared after the folder and therefore destroyed before it, so the override never outlives
  // the files it points to.
  TessdataOverride onlyEnglish(folder.path());
  const VisionLibrary& lib = vision();

  EXPECT_EQ(errorOf(lib.checkText("")), cannotRead + "ar-SA");
  EXPECT_EQ(errorOf(lib.checkText("en-US")), cannotRead + "ar-SA");
  // Named twice: once because the caller asked for it, and once at the end because every call
  // needs it.
  EXPECT_EQ(errorOf(lib.checkText("ar-SA")), cannotRead + "ar-SA, ar-SA");
  EXPECT_EQ(errorOf(lib.checkText("fr-FR,en-US,fr-FR")), cannotRead + "fr-FR, fr-FR, ar-SA");

  const BgrxPage page = plainPage(8, 8);
  EXPECT_EQ(errorOf(lib.recogniseText(page.data(), 8, 8, 32, "en-US")), cannotRead + "ar-SA");
  EXPECT_EQ(errorOf(lib.recogniseText(page.data(), 8, 8, 32, "")), cannotRead + "ar-SA");
}

TEST(MissingArabic, UnreadableFolderReadsNothing) {
  TessdataOverride nowhere("/nonexistent/tessdata");
  // Both requested tags fail here, and ar-SA is then added again at the end.
  EXPECT_EQ(errorOf(vision().checkText("en-US,ar-SA")), cannotRead + "en-US, ar-SA, ar-SA");
}

TEST(Recognise, BrokenModelIsVisionFailure) {
  const TemporaryTessdata folder("broken-arabic", {"eng"}, {"ara"});
  TessdataOverride broken(folder.path());
  const BgrxPage page = plainPage(8, 8);
  const std::string error = errorOf(vision().recogniseText(page.data(), 8, 8, 32, "en-US"));
  // Only the prefix and the model's name are pinned; the rest of the message is free to change.
  EXPECT_TRUE(error.starts_with("Vision failed: ")) << error;
  EXPECT_NE(error.find("ara"), std::string::npos) << error;
}

struct PageCase {
  const char* name;
  bool nullPixels;
  std::int32_t width, height, bytesPerRow;
  bool nullLanguages;
};

class PageCheck : public testing::TestWithParam<PageCase> {};

TEST_P(PageCheck, RefusesWhatIsNoPage) {
  const PageCase& c = GetParam();
  // Never read: every case is refused before the pixels are touched.
  const std::uint8_t pixel[4] = {};
  const std::string answer = vision().recogniseText(c.nullPixels ? nullptr : pixel, c.width, c.height, c.bytesPerRow,
                                                    c.nullLanguages ? nullptr : "en-US");
  EXPECT_EQ(errorOf(answer), noPage);
}

// Ten pixels need 40 bytes, so a row of 39 is one short. Four times the largest width would wrap
// to -4 in 32 bits, which any row length would seem to satisfy. The lambda's names become part of
// the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Pages, PageCheck,
                         testing::Values(PageCase{"NullPixels", true, 1, 1, 4, false},
                                         PageCase{"NullLanguages", false, 1, 1, 4, true},
                                         PageCase{"ZeroWidth", false, 0, 1, 4, false},
                                         PageCase{"ZeroHeight", false, 1, 0, 4, false},
                                         PageCase{"NegativeWidth", false, -1, 1, 4, false},
                                         PageCase{"NegativeHeight", false, 1, -5, 4, false},
                                         PageCase{"RowShorterThanWidth", false, 10, 1, 39, false},
                                         PageCase{"NegativeRow", false, 1, 1, -4, false},
                                         // 4 x 2^29 no longer fits 32 bits; it must not wrap round.
                                         PageCase{"WidthBeyondRowLimit", false, 1 << 29, 1, INT32_MAX, false},
                                         PageCase{"LargestWidth", false, INT32_MAX, 1, INT32_MAX, false}),
                         [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// The smallest page that passes the checks gives an ordinary answer with no words and zero counts,
// not an error.
TEST(Recognise, OnePixelPageIsAPage) {
  const std::uint8_t pixel[4] = {255, 255, 255, 0};
  const JsonValue answer = parsed(vision().recogniseText(pixel, 1, 1, 4, "en-US"));
  ASSERT_FALSE(answer.object().contains("error")) << answer.object().begin()->first;
  EXPECT_TRUE(answer["words"].array().empty());
  EXPECT_EQ(answer["probed"].number(), 0);
  EXPECT_EQ(answer["arabic"].number(), 0);
}

// 30 pixels take 4 x 30 = 120 bytes, so 120 is the shortest row accepted and 119 is refused.
TEST(Recognise, RowOfExactlyFourBytesAPixelIsAccepted) {
  const BgrxPage page = plainPage(30, 20);
  const JsonValue answer = parsed(vision().recogniseText(page.data(), 30, 20, 120, ""));
  EXPECT_FALSE(answer.object().contains("error"));
  EXPECT_EQ(errorOf(vision().recogniseText(page.data(), 30, 20, 119, "")), noPage);
}

TEST(Recognise, ImageTooLargeToMakeIsReported) {
  // Leptonica refuses images of 2 GiB and more, before any pixel is read.
  const std::uint8_t pixel[4] = {};
  // The row is exactly 4 x 50,000 bytes, so the page check passes and the refusal comes from
  // making the image, which would need 10,000,000,000 bytes.
  const std::string answer = vision().recogniseText(pixel, 50'000, 50'000, 200'000, "");
  EXPECT_EQ(errorOf(answer), "the page could not be made into an image");
}

TEST(Recognise, PageWiderThanTesseractReadsIsVisionFailure) {
  // Only the width is over the limit; a height of 2 keeps the buffer at 320,000 bytes.
  const BgrxPage page = plainPage(40'000, 2);
  EXPECT_EQ(errorOf(vision().recogniseText(page.data(), page.width, page.height, page.bytesPerRow, "")),
            "Vision failed: Tesseract reads pages of at most 32767 pixels a side");
}

// Runs `work` with standard output and error sent to a file, and answers
// what was written there.
template <typename Work>
std::string printedDuring(Work work) {
  // Text still buffered from before would otherwise be written into the capture file and counted
  // as printed by the work.
  std::fflush(stdout);
  std::fflush(stderr);
  char path[] = "/tmp/pallix-vision-printed-XXXXXX";
  const int capture = mkstemp(path);
  const int savedOut = dup(1);
  const int savedErr = dup(2);
  // Redirecting the descriptors, not the streams, also catches libraries that write to them
  // directly. Both copies share one file offset, so output and error text do not overwrite each
  // other.
  dup2(capture, 1);
  dup2(capture, 2);
  work();
  // Must come before the descriptors are restored, or text still in the buffers would go to the
  // real output and be missed.
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  close(savedOut);
  close(savedErr);
  std::string printed;
  // The writes left the shared offset at the end of the file, so reading has to start again from
  // the front.
  lseek(capture, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(capture, buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
  close(capture);
  unlink(path);
  return printed;
}

TEST(Quiet, TesseractAndLeptonicaPrintNothing) {
  const VisionLibrary& lib = vision();
  const TemporaryTessdata broken("quiet", {"eng"}, {"ara"});
  const std::string printed = printedDuring([&] {
    // An empty page, a page too small to estimate a resolution from, a
    // page too large for Leptonica and a model that fails to load all
    // make the libraries want to speak.
    const BgrxPage blank = plainPage(64, 64);
    lib.free(lib.recognise(blank.data(), 64, 64, 256, "en-US"));
    const std::uint8_t pixel[4] = {0, 0, 0, 0};
    lib.free(lib.recognise(pixel, 1, 1, 4, ""));
    lib.free(lib.recognise(pixel, 50'000, 50'000, 200'000, ""));
    // Comes last so that the calls above run with the usual models; it ends with the lambda.
    TessdataOverride brokenArabic(broken.path());
    lib.free(lib.recognise(blank.data(), 64, 64, 256, "en-US"));
  });
  EXPECT_EQ(printed, "");
}

}  // namespace
