#include <gtest/gtest.h>

#include <string>

#include "bookmarks/bookmark.h"

namespace pallix::bookmarks {
namespace {

std::string text_of(const Bookmark& b) { return std::string(b.bytes().begin(), b.bytes().end()); }

struct GoodCase {
  const char* text;
  const char* bytes;
};

TEST(FromBase64, DecodesCanonicalTextWithWhiteSpaceOnlyAround) {
  const GoodCase cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYmFy", "foobar"},
      {"  Zm9vYg==  ", "foob"},
      {"Zm9vYg==\n", "foob"},
      {"\t\r\nZm9vYg==\r\n", "foob"},
      {"\xC2\xA0Zm9v\xE3\x80\x80", "foo"},  // no-break space and ideographic space
      {"   ", ""},
      {"+/+/", "\xFB\xFF\xBF"},
  };
  for (const auto& c : cases) {
    auto b = Bookmark::from_base64(c.text);
    ASSERT_TRUE(b.has_value()) << c.text;
    EXPECT_EQ(text_of(*b), c.bytes) << c.text;
  }
}

TEST(FromBase64, RefusesAnythingNotCanonical) {
  const char* cases[] = {
      "Zm9v\nYmFy",  // line break inside
      "Zm9v YmFy",   // blank inside
      "Zg",          // padding left off
      "Zg=",         // padding short
      "Zm8",         // padding left off
      "-_-_",        // URL-safe alphabet
      "Zh==",        // unused bits not zero
      "Zm9=",        // unused bits not zero
      "Zg==Zg==",    // padding in the middle
      "====",        "Z===", "Zm9v!A==",
      "Zm9\xC3\xA9",  // non-ASCII
      "\x85Zm9v",     // a lone continuation byte is not white space
  };
  for (const char* text : cases) {
    auto b = Bookmark::from_base64(text);
    ASSERT_FALSE(b.has_value()) << text;
    EXPECT_EQ(b.error(), Error(BadBase64{})) << text;
  }
}

TEST(ToBase64, RoundTripsEveryLength) {
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < 10; ++n) {
    Bookmark b(bytes);
    auto back = Bookmark::from_base64(b.to_base64());
    ASSERT_TRUE(back.has_value()) << b.to_base64();
    EXPECT_EQ(*back, b);
    bytes.push_back(static_cast<std::uint8_t>(0xF0 + n));
  }
  EXPECT_EQ(Bookmark(std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}).to_base64(), "Zm9vYg==");
}

}  // namespace
}  // namespace pallix::bookmarks
