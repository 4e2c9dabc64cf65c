// Loading libpallixvision at run time: the built library, a missing one, and
// a library that is not it.
#include "ocr/text_recogniser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ocr/library_path.h"

namespace pallix::engine {
namespace {

// The library of this build, beside the engine in the bundle.
std::string built_library() { return vision_library_beside(PALLIX_CORE_EXE); }

TEST(LibraryPath, FrameworksFolderOfTheBundle) {
  EXPECT_EQ(vision_library_beside("/Apps/Pallix.app/Contents/Helpers/pallix-core.app/Contents/MacOS/pallix-core"),
            "/Apps/Pallix.app/Contents/Frameworks/libpallixvision.so");
  EXPECT_EQ(vision_library_beside("/MacOS/pallix-core"), "");
  EXPECT_EQ(vision_library_beside("pallix-core"), "");
  EXPECT_EQ(vision_library_beside(""), "");
}

TEST(LibraryPath, OverrideWhenSet) {
  ::setenv(kVisionLibraryVariable, "/elsewhere/libpallixvision.so", 1);
  EXPECT_EQ(vision_library_path(), "/elsewhere/libpallixvision.so");
  ::setenv(kVisionLibraryVariable, "", 1);
  // Unset or empty: the one beside this test program, wherever that is.
  EXPECT_NE(vision_library_path(), "/elsewhere/libpallixvision.so");
  ::unsetenv(kVisionLibraryVariable);
}

TEST(TextRecogniser, MissingOrForeignLibraryIsAnError) {
  const auto missing = TextRecogniser::load("/nonexistent/libpallixvision.so", "en-US");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().find("/nonexistent/libpallixvision.so"), std::string::npos) << missing.error();
  EXPECT_FALSE(TextRecogniser::load("", "en-US").has_value());

  // A real shared library without our three functions.
  const auto foreign = TextRecogniser::load("libm.so.6", "en-US");
  ASSERT_FALSE(foreign.has_value());
  EXPECT_NE(foreign.error().find(
                "lacks the functions Pallix calls (pallix_vision_recognise, pallix_vision_check, pallix_vision_free)"),
            std::string::npos)
      << foreign.error();
}

TEST(TextRecogniser, ReadsThroughTheBuiltLibrary) {
  ASSERT_TRUE(std::filesystem::exists(built_library())) << built_library();
  ::unsetenv("OMP_THREAD_LIMIT");
  auto recogniser = TextRecogniser::load(built_library(), "en-US");
  ASSERT_TRUE(recogniser.has_value()) << recogniser.error();
  EXPECT_STREQ(std::getenv("OMP_THREAD_LIMIT"), "1");

  // A blank page has no words; a page that is no page is the library's error.
  std::vector<std::uint8_t> white(static_cast<std::size_t>(64 * 4 * 48), 255);
  const auto blank = recogniser->recognise({white.data(), 64, 48, 64 * 4}, "en-US");
  ASSERT_TRUE(blank.has_value()) << blank.error();
  EXPECT_TRUE(blank->words.empty());
  EXPECT_EQ(blank->probed, 0);
  EXPECT_EQ(recogniser->recognise({white.data(), 64, 48, 63 * 4}, "en-US").error(), "no page was given");

  // A language this system cannot read is named by the library.
  auto unknown = TextRecogniser::load(built_library(), "xx-XX");
  ASSERT_FALSE(unknown.has_value());
  EXPECT_NE(unknown.error().find("xx-XX"), std::string::npos) << unknown.error();
}

TEST(TextRecogniser, UserThreadLimitIsKept) {
  ::setenv("OMP_THREAD_LIMIT", "3", 1);
  (void)TextRecogniser::load(built_library(), "en-US");
  EXPECT_STREQ(std::getenv("OMP_THREAD_LIMIT"), "3");
}

}  // namespace
}  // namespace pallix::engine
