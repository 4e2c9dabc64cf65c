/*
 * Checks the text of the one-line progress display, how long file names are cut, and the bytes the
 * bar sends to its stream.
 */
#include "job/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pallix::engine {
namespace {

TEST(ProgressBar, LineShowsShareOfTheWholeJob) {
  EXPECT_EQ(progress_line(1, 1, "a.pdf", 5, 10), "[##########----------] page 5/10  a.pdf");
  // File 2 of 4 with no pages known yet counts only the one file before it: 1/4 of 20 cells is 5.
  EXPECT_EQ(progress_line(2, 4, "b.pdf", 0, 0), "[#####---------------] file 2/4, opening  b.pdf");
  EXPECT_EQ(progress_line(4, 4, "d.pdf", 3, 3), "[####################] file 4/4, page 3/3  d.pdf");
}

TEST(ProgressBar, LongNamesKeepTheirEndAndWholeCharacters) {
  const std::string name = std::string(100, 'x') + "é-statement.pdf";
  const std::string line = progress_line(1, 1, name, 1, 2);
  EXPECT_TRUE(line.ends_with("é-statement.pdf"));
  EXPECT_NE(line.find("…"), std::string::npos);
  EXPECT_LE(line.size(), 79u + 3);  // the ellipsis is three bytes, one column

  std::string cut = std::string(61, 'x');
  for (int i = 0; i < 40; ++i) cut += "é";  // two bytes each: some cut must fall mid-character
  const std::string tail = progress_line(1, 1, cut, 1, 1);
  const std::size_t after = tail.find("…") + 3;
  // A UTF-8 continuation byte has 10 as its top bits, so finding one here would mean a character
  // was split.
  EXPECT_NE(static_cast<unsigned char>(tail[after]) & 0xC0, 0x80);
}

TEST(ProgressBar, DrawsOnlyWhenEnabledAndWipesItself) {
  std::ostringstream quiet, shown;
  ProgressBar off(quiet, false), on(shown, true);
  off.show(1, 1, "a.pdf", 1, 2);
  off.clear();
  on.show(1, 1, "a.pdf", 1, 2);
  on.clear();
  EXPECT_EQ(quiet.str(), "");
  EXPECT_EQ(shown.str(), "\r\x1b[K[##########----------] page 1/2  a.pdf\r\x1b[K");
}

}  // namespace
}  // namespace pallix::engine
