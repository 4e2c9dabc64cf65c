#include "pdf/word_characters.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

TEST(WordCharacters, WhatBelongsInAWord) {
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

}  // namespace
}  // namespace pallix::engine
