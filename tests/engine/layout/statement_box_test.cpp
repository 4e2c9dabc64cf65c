// Summary boxes of account statements found among columns of running text.
#include "layout/statement_box.h"

#include <gtest/gtest.h>

#include "page_builder.h"

namespace pallix::engine {
namespace {

using testing::PageBuilder;

std::vector<std::vector<std::string>> texts_of(const Table& table) {
  std::vector<std::vector<std::string>> out;
  for (const Row& row : table.rows) {
    out.emplace_back();
    for (const Cell& cell : row.cells) out.back().push_back(cell.text);
  }
  return out;
}

// The box sits between a column of explanations and a column of tips, its
// figures set a little off their labels' baselines, with a callout number left
// of a label and a label wrapped over two lines.
TEST(StatementBox, ReadBetweenColumnsOfText) {
  PageBuilder b;
  b.left(40, 100, "This is how much you had").left(250, 100, "Opening balance").right(420, 100, "$47.24 CR");
  b.left(460, 103, "Pay on time to avoid");
  b.left(40, 114, "at the start of the period.").left(250, 114, "Payments").right(420, 115.5, "$2,934.00 CR");
  b.left(460, 117, "interest charges.");
  b.left(250, 128, "Purchases, Cash Advances,").left(235, 128, "3");
  b.left(250, 142, "Charges & Interest").right(420, 142, "$5,664.21");
  b.left(40, 156, "What you owe now.").left(250, 156, "Closing Balance").right(420, 156, "$2,682.97");
  b.left(40, 200, "Other notes follow").right(420, 200, "12.00");
  const Page& page = b.page();
  const auto boxes = find_statement_boxes(page, std::vector<char>(page.words.size(), 0));
  ASSERT_EQ(boxes.size(), 1u);
  using Texts = std::vector<std::vector<std::string>>;
  EXPECT_EQ(texts_of(boxes[0].table), (Texts{{"Opening balance", "$47.24 CR"},
                                             {"Payments", "$2,934.00 CR"},
                                             {"Purchases, Cash Advances, Charges & Interest", "$5,664.21"},
                                             {"Closing Balance", "$2,682.97"}}));
  for (int w : boxes[0].words) EXPECT_GE(page.words[static_cast<size_t>(w)].box.x0, 249.0);
}

// Labels set flush right against their figures, beside an address block whose
// lines fall between the box's; the line after the closing balance is no figure.
TEST(StatementBox, LabelsSetFlushRight) {
  PageBuilder b;
  b.right(380, 100, "Opening Balance:").right(470, 100, "175,800.00");
  b.left(40, 106, "John Smith");
  b.right(380, 114, "Total Credit Amount:").right(470, 114, "510,000.00");
  b.left(40, 120, "2450 Courage St, STE 108");
  b.right(380, 128, "Total Debit Amount:").right(470, 128, "94,000.00");
  b.right(380, 142, "Closing Balance:").right(470, 142, "591,800.00");
  b.right(380, 156, "Account Type:").left(395, 156, "Current Account");
  const Page& page = b.page();
  const auto boxes = find_statement_boxes(page, std::vector<char>(page.words.size(), 0));
  ASSERT_EQ(boxes.size(), 1u);
  using Texts = std::vector<std::vector<std::string>>;
  EXPECT_EQ(texts_of(boxes[0].table), (Texts{{"Opening Balance:", "175,800.00"},
                                             {"Total Credit Amount:", "510,000.00"},
                                             {"Total Debit Amount:", "94,000.00"},
                                             {"Closing Balance:", "591,800.00"}}));
}

// Label and figure lists that do not run from an opening balance to a closing
// one are left to the general table finder.
TEST(StatementBox, NeedsBothBalances) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lines;
  };
  const Case cases[] = {
      {"NoClosing", {{"Opening balance", "100.00"}, {"Deposits", "20.00"}, {"Fees", "5.00"}}},
      {"NoOpening", {{"Deposits", "20.00"}, {"Fees", "5.00"}, {"Closing balance", "115.00"}}},
      {"TwoOpenings", {{"Opening balance", "100.00"}, {"Previous balance", "90.00"}, {"Closing balance", "90.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageBuilder b;
    double y = 100;
    for (const auto& [label, figure] : c.lines) {
      b.left(250, y, label).right(420, y, figure);
      y += 14;
    }
    const Page& page = b.page();
    EXPECT_TRUE(find_statement_boxes(page, std::vector<char>(page.words.size(), 0)).empty());
  }
}

// A transactions list's balance column under an opening balance is no box:
// its lines carry dates and amounts beside their labels.
TEST(StatementBox, NotTheBalanceColumnOfATransactionsList) {
  PageBuilder b;
  b.left(110, 100, "Opening balance").right(510, 100, "689.84");
  b.left(50, 114, "04.05.2024").left(110, 114, "Transfer").right(420, 114, "-691.40").right(510, 114, "-1.56");
  b.left(50, 128, "11.05.2024").left(110, 128, "Interest").right(420, 128, "703.41").right(510, 128, "701.85");
  b.left(50, 142, "12.05.2024").left(110, 142, "Refund").right(420, 142, "-501.12").right(510, 142, "200.73");
  b.left(110, 156, "Closing balance").right(510, 156, "200.73");
  const Page& page = b.page();
  EXPECT_TRUE(find_statement_boxes(page, std::vector<char>(page.words.size(), 0)).empty());
}

}  // namespace
}  // namespace pallix::engine
