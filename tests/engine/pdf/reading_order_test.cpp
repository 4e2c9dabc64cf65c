#include "pdf/reading_order.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

TEST(ReadingOrder, RightToLeftWordsReadLogically) {
  struct Case {
    const char* visual;
    const char* logical;
  };
  const Case cases[] = {
      {"ימלוג", "גולמי"},  // Hebrew letters only
      {"ךס", "סך"},
      {"ﻲﻤﺳﺍ", "ﺍﺳﻤﻲ"},                                          // Arabic presentation forms
      {"2014-ב", "ב-2014"},                                      // a year kept as it reads
      {"1,234ךס", "סך1,234"},                                    // an amount inside a word keeps its digits' order
      {"٢٠١٤ﺔﻨﺳ", "ﺳﻨﺔ٢٠١٤"},                                    // Arabic-Indic digits read left to right too
      {"\xD7\x91\xD6\xB0\xD7\x90", "\xD7\x90\xD7\x91\xD6\xB0"},  // a vowel point stays after its letter
      {"(םימולהי", "יהלומים)"},                                  // the closing bracket of "(ללא יהלומים)"
      {"אלל)", "(ללא"},
      {"Total", "Total"},  // Latin and numbers untouched
      {"1,234.50", "1,234.50"},
      {"(12)", "(12)"},
      {"€1,234", "€1,234"},
      {"合計", "合計"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(logical_order(c.visual), c.logical) << c.visual;
}

}  // namespace
}  // namespace pallix::engine
