// How a cell's words become its text, and how drafts are tidied.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/table_draft.h"

namespace pallix::engine {
namespace {

struct Placed {
  const char* text;
  Box box;
};

std::string text_of(const std::vector<Placed>& placed) {
  Page page;
  std::vector<int> ids;
  for (const Placed& p : placed) {
    ids.push_back(static_cast<int>(page.words.size()));
    page.words.push_back({p.text, p.box, p.box.y1 - 2, 10, false, false});
  }
  return cell_text(page, ids);
}

TEST(CellText, ReadingOrderOfTheWordsOfACell) {
  // Left to right, then the next line.
  EXPECT_EQ(text_of({{"current", {40, 112, 80, 122}}, {"Other", {0, 100, 30, 110}}, {"assets", {35, 100, 70, 110}}}),
            "Other assets current");
  // Hebrew words read right to left.
  EXPECT_EQ(text_of({{"\u05D4\u05DB\u05DC", {0, 100, 20, 110}}, {"\u05E1\u05DA", {30, 100, 45, 110}}}),
            "\u05E1\u05DA \u05D4\u05DB\u05DC");
  // A wrapped line in a script without spaces joins without one.
  EXPECT_EQ(text_of({{"\u6301\u5206\u6CD5", {0, 100, 30, 110}}, {"\u306E\u5909\u52D5", {0, 112, 30, 122}}}),
            "\u6301\u5206\u6CD5\u306E\u5909\u52D5");
  // Upright words of a turned heading read bottom to top.
  EXPECT_EQ(text_of({{"voters", {0, 100, 10, 130}}, {"Registered", {0, 135, 10, 185}}, {"Number", {0, 190, 10, 225}}}),
            "Number Registered voters");
  EXPECT_EQ(text_of({}), "");
}

TEST(Drafts, EmptyRowsAndColumnsGoAndSpansShrink) {
  DraftTable d;
  d.rows.assign(3, std::vector<DraftCell>(3));
  d.header.assign(3, false);
  // Row 0: a heading spanning columns 0-2; row 1 empty; row 2 text in 0 and 2.
  d.rows[0][0].words = {1};
  d.rows[0][0].col_span = 3;
  d.rows[0][1].covered = d.rows[0][2].covered = true;
  d.rows[2][0].words = {2};
  d.rows[2][2].words = {3};
  drop_empty_rows_and_columns(d);
  ASSERT_EQ(d.rows.size(), 2u);
  ASSERT_EQ(d.rows[0].size(), 2u);
  EXPECT_EQ(d.rows[0][0].col_span, 2);
  EXPECT_TRUE(d.rows[0][1].covered);
  EXPECT_THAT(d.rows[1][1].words, ::testing::ElementsAre(3));
  EXPECT_DOUBLE_EQ(filled_share(d), 3.0 / 3.0);
}

TEST(Drafts, SettledSpansNeverOverlap) {
  // The anchor at (0,1) spans down and the anchor at (1,0) spans right: both
  // claim (1,1). The first in reading order keeps it.
  DraftTable d;
  d.rows.assign(2, std::vector<DraftCell>(2));
  d.rows[0][0].words = {1};
  d.rows[0][1].words = {2};
  d.rows[0][1].row_span = 2;
  d.rows[1][0].words = {3};
  d.rows[1][0].col_span = 2;
  d.rows[1][1].covered = true;
  settle_spans(d);
  EXPECT_EQ(d.rows[0][1].row_span, 2);
  EXPECT_EQ(d.rows[1][0].col_span, 1);
  EXPECT_TRUE(d.rows[1][1].covered);

  DraftTable orphan;
  orphan.rows.assign(1, std::vector<DraftCell>(2));
  orphan.rows[0][0].words = {1};
  orphan.rows[0][1].covered = true;  // no span reaches it
  settle_spans(orphan);
  EXPECT_FALSE(orphan.rows[0][1].covered);
  EXPECT_EQ(orphan.rows[0][0].col_span, 1);
}

}  // namespace
}  // namespace pallix::engine
