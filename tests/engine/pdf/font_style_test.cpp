/*
 * Checks how a font's name, its two flags and its weight together decide bold and italic. Each
 * table row calls font_style once and compares both results; rows share no state, so their order
 * is free. One source is enough to set a style, and the name counts only where a style word stands
 * apart from the family name.
 */
#include "pdf/font_style.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

struct StyleCase {
  const char* name;
  bool flag_bold, flag_italic;
  // The rows use 0 where no weight is given. Since 700 is bold and 500 is not, the threshold lies
  // above 500 and no higher than 700.
  int weight;
  bool bold, italic;
};

TEST(FontStyle, ReadsNamesFlagsAndWeight) {
  const StyleCase cases[] = {
      {"ABCDEF+Arial-BoldMT", false, false, 0, true, false},
      {"TimesNewRomanPS-BoldItalicMT", false, false, 0, true, true},
      {"Verdana,Bold", false, false, 0, true, false},
      {"Helvetica-Oblique", false, false, 0, false, true},
      {"MinionPro-It", false, false, 0, false, true},
      {"MyriadPro-BoldIt", false, false, 0, true, true},
      {"MyriadPro-SemiboldIt", false, false, 0, true, true},
      {"Helvetica-Black", false, false, 0, true, false},
      {"Frutiger-Heavy", false, false, 0, true, false},
      {"Helvetica", false, false, 0, false, false},
      {"Arial", true, false, 0, true, false},                 // ForceBold flag
      {"Arial", false, true, 0, false, true},                 // italic flag
      {"F1", false, false, 700, true, false},                 // declared weight only
      {"F1", false, false, 500, false, false},                // medium is not bold
      {"Blackadder-Regular", false, false, 0, false, false},  // "black" in the family name
      {"Myriad-SemiLight", false, false, 0, false, false},
      {"Gill-Italic", false, false, 0, false, true},
      {"Times-Roman", false, false, 0, false, false},
      {"Palatino-Item", false, false, 0, false, false},  // "It" starting a longer word
  };
  for (const auto& c : cases) {
    const FontStyle s = font_style(c.name, c.flag_bold, c.flag_italic, c.weight);
    EXPECT_EQ(s.bold, c.bold) << c.name;
    EXPECT_EQ(s.italic, c.italic) << c.name;
  }
}

}  // namespace
}  // namespace pallix::engine
