// How answers become the caller's text, including the fixed stand-in for an
// answer JSON cannot hold.
#include "answer.h"
#include "json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace PallixVision;

namespace {

// The encoder hands over a C string that the caller must release with free, so the pointer owns it
// while the text is copied. A null becomes "<null>", which matches none of the expected texts and
// so shows up as a failed comparison.
std::string encoded(const Answer& answer) {
  std::unique_ptr<char, decltype(&std::free)> text(encodeAnswer(answer), &std::free);
  return text ? std::string(text.get()) : std::string("<null>");
}

TEST(AnswerEncoding, EmptyObjectAndError) {
  EXPECT_EQ(encoded(AllReadable{}), "{}");
  EXPECT_EQ(encoded(Failure{"no page was given"}), R"({"error":"no page was given"})");
}

TEST(AnswerEncoding, RecognitionKeepsTextAndNumbersExactly) {
  // The values are chosen to be hard to write. 0.93f widened to double is not 0.93, and 0.1 * 3 is
  // 0.30000000000000004, so rounding to fewer digits would fail the exact comparisons below.
  Recognition recognition;
  recognition.words.push_back(WordRecord{.text = "Tab\t\"q\"\\ \xD9\x85\xD8\xB1 \x01",
                                         .confidence = static_cast<double>(0.93f),
                                         .x0 = 0.1 * 3,
                                         .x1 = 2480,
                                         .top = -2.5,
                                         .bottom = 1e-7});
  recognition.probed = 3;
  recognition.arabic = 2;
  const std::string text = encoded(recognition);
  // Most checks go through the parsed value, so they do not depend on key order or on which escape
  // was chosen.
  const auto value = VisionTest::parseJson(text);
  ASSERT_TRUE(value) << text;
  const VisionTest::JsonValue& word = (*value)["words"].array().at(0);
  EXPECT_EQ(word["t"].string(), "Tab\t\"q\"\\ \xD9\x85\xD8\xB1 \x01");
  // Written as the shortest text that reads back as the same double.
  EXPECT_EQ(word["c"].number(), static_cast<double>(0.93f));
  EXPECT_EQ(word["x0"].number(), 0.1 * 3);
  EXPECT_EQ(word["x1"].number(), 2480);
  EXPECT_EQ(word["top"].number(), -2.5);
  EXPECT_EQ(word["bottom"].number(), 1e-7);
  EXPECT_EQ((*value)["probed"].number(), 3);
  EXPECT_EQ((*value)["arabic"].number(), 2);
  // Non-ASCII travels as plain UTF-8, not as escapes.
  EXPECT_NE(text.find("\xD9\x85\xD8\xB1"), std::string::npos);
}

TEST(AnswerEncoding, UnwritableAnswersBecomeTheFixedText) {
  // Has a blank after the colon, unlike the ordinary error text in the first test, so the two can
  // be told apart.
  const std::string fixed = "{\"error\": \"the answer could not be encoded\"}";
  Recognition notFinite;
  notFinite.words.push_back(WordRecord{.text = "x", .confidence = std::nan("")});
  Recognition infinite;
  infinite.words.push_back(WordRecord{.text = "x", .x1 = std::numeric_limits<double>::infinity()});
  Recognition notUtf8;
  // \xC3 opens a two-byte sequence, but "(" cannot continue it, so the text is not valid UTF-8.
  notUtf8.words.push_back(WordRecord{.text = "bad \xC3("});

  EXPECT_EQ(encoded(notFinite), fixed);
  EXPECT_EQ(encoded(infinite), fixed);
  EXPECT_EQ(encoded(notUtf8), fixed);
  // An error message is held to the same rule: one stray byte replaces the whole answer.
  EXPECT_EQ(encoded(Failure{"\xFF"}), fixed);
}

}  // namespace
