#include "pdf/utf8_text.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

TEST(Utf8Text, WhatBelongsInAWord) {
  const std::pair<char32_t, bool> cases[] = {
      {U'A', true},       {U'1', true},       {U'(', true},          {U'€', true},
      {U'\u00A0', true},  // no-break space: a thousands separator
      {U'\u202F', true},  // narrow no-break space, likewise
      {U'△', true},       {U'合', true},      {U'\U0001F600', true}, {U' ', false},
      {U'\t', false},     {0, false},         {U'\u0085', false},  // spaces and controls
      {U'\u00AD', false}, {U'\u200B', false}, {U'\u200F', false},    {U'\u202E', false},
      {U'\u2066', false}, {U'\uFEFF', false},  // invisible format marks
      {0xD800, false},    {0x110000, false},   // not characters
  };
  for (const auto& [c, keep] : cases) EXPECT_EQ(belongs_in_word(c), keep) << std::hex << static_cast<unsigned>(c);
}

TEST(Utf8Text, RoundTrip) {
  const std::string text = "Summe €1.234,5 △ 合計 סך 😀";
  std::string back;
  for (char32_t c : code_points_of(text)) append_code_point(c, back);
  EXPECT_EQ(back, text);
  EXPECT_EQ(code_points_of("a\xE2\x82"), U"a");  // a sequence cut short at the end is dropped
}

}  // namespace
}  // namespace pallix::engine
