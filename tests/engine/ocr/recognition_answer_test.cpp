// The library's answers as the engine reads them: words, counts and errors,
// and answers of a shape no build of the library gives.
#include "ocr/recognition_answer.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

// Compared whole, so the reader must give this same text for each unreadable shape, without naming
// the field that failed.
constexpr const char* kMalformed = "the text recognition library gave an answer Pallix cannot read";

TEST(RecognitionAnswer, WordsWithBoxesAndConfidence) {
  // Whole numbers may come without a fraction; an empty word is no word.
  const auto r =
      read_recognition_answer(R"({"words":[{"t":"Total","c":0.875,"x0":10.5,"x1":60,"top":20,"bottom":32.25},)"
                              R"({"t":"","c":0.5,"x0":1,"x1":2,"top":1,"bottom":2},)"
                              R"({"t":"1,234","c":1,"x0":90,"x1":70,"top":40,"bottom":30}],"probed":3,"arabic":2})");
  ASSERT_TRUE(r.has_value()) << r.error();
  // Three entries go in and two come out: the one with an empty "t" is dropped, so "1,234" moves
  // up to index 1.
  ASSERT_EQ(r->words.size(), 2u);
  EXPECT_EQ(r->words[0].text, "Total");
  // Box takes x0, y0, x1, y1, so "top" lands in y0 and "bottom" in y1.
  EXPECT_EQ(r->words[0].box, (Box{10.5, 20, 60, 32.25}));
  EXPECT_DOUBLE_EQ(r->words[0].confidence, 0.875);
  EXPECT_EQ(r->words[1].box, (Box{70, 30, 90, 40}));  // given upside down, the same stretch of image
  EXPECT_EQ(r->probed, 3);
  EXPECT_EQ(r->arabic, 2);
  EXPECT_TRUE(r->mostly_arabic());
}

// The half is inclusive: 2 of 4 counts and 1 of 4 does not. With no lines probed the answer must
// be false, though 0 is arithmetically half of 0.
TEST(RecognitionAnswer, MostlyArabicNeedsHalfOfSomeLines) {
  const struct {
    int probed, arabic;
    bool want;
  } cases[] = {{0, 0, false}, {4, 1, false}, {4, 2, true}, {3, 3, true}};
  for (const auto& c : cases) {
    Recognition r;
    r.probed = c.probed;
    r.arabic = c.arabic;
    EXPECT_EQ(r.mostly_arabic(), c.want) << c.probed << "/" << c.arabic;
  }
}

// A string under "error" comes back word for word, while a number there is itself malformed.
// Missing counts, a negative count, or one word lacking "bottom" spoil the whole answer; nothing
// is returned in part.
TEST(RecognitionAnswer, ErrorsAndMalformedAnswers) {
  const struct {
    const char* answer;
    const char* error;
  } cases[] = {
      {R"({"error":"Vision failed: out of memory"})", "Vision failed: out of memory"},
      {R"({"error":"this system's Vision cannot read ar-SA"})", "this system's Vision cannot read ar-SA"},
      {R"({"error":42})", kMalformed},
      {"not json", kMalformed},
      {"[]", kMalformed},
      {R"({"words":[],"probed":0})", kMalformed},
      {R"({"words":{},"probed":0,"arabic":0})", kMalformed},
      {R"({"words":[],"probed":-1,"arabic":0})", kMalformed},
      {R"({"words":[{"t":"a","c":1,"x0":1,"x1":2,"top":1}],"probed":0,"arabic":0})", kMalformed},
      {R"({"words":[{"t":7,"c":1,"x0":1,"x1":2,"top":1,"bottom":2}],"probed":0,"arabic":0})", kMalformed},
  };
  for (const auto& c : cases) {
    const auto r = read_recognition_answer(c.answer);
    ASSERT_FALSE(r.has_value()) << c.answer;
    EXPECT_EQ(r.error(), c.error) << c.answer;
  }
}

// An empty object is the yes of a language check, spaces included. An object with other members is
// not a yes, and neither is empty input.
TEST(RecognitionAnswer, LanguageCheck) {
  EXPECT_TRUE(read_check_answer("{}").has_value());
  EXPECT_TRUE(read_check_answer(" { } ").has_value());
  EXPECT_EQ(read_check_answer(R"({"error": "this system's Vision cannot read ar-SA"})").error(),
            "this system's Vision cannot read ar-SA");
  EXPECT_EQ(read_check_answer(R"({"words":[]})").error(), kMalformed);
  EXPECT_EQ(read_check_answer("").error(), kMalformed);
}

}  // namespace
}  // namespace pallix::engine
