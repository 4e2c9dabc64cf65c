#include "write/docx_writer.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "read_back.h"
#include "test_documents.h"
#include "write/docx_paragraph.h"

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;
using testing::FileFacts;
using testing::make_row;
using testing::read_document;
using testing::text_cell;

TextLine line(int page, std::string text, double x0, double y0) {
  return {page, std::move(text), {x0, y0, x0 + 200, y0 + 10}};
}

// Page 1: a heading, an indented line, a table placed between two paragraphs
// of text (its header spans two columns and a row), a total row. Page 3: one
// line, page 2 being empty.
ConvertedDocument statement() {
  ConvertedDocument doc;
  doc.pages = 3;
  std::vector<Row> rows = testing::spanning_header();
  rows.push_back(make_row({"Cash", "(1,234)", "=SUM(A1)"}));
  rows.push_back(make_row({"Total", "945"}));
  Table table;
  table.page = 1;
  table.index = 1;
  table.title = "Balance sheet";
  table.columns = 3;
  table.rows = std::move(rows);
  table.box = {72, 200, 500, 300};
  doc.tables.push_back(std::move(table));
  TableCheck check;
  check.total_rows = {3};
  doc.checks.push_back(check);

  doc.text = {line(1, "Annual report", 72, 80),     line(1, "first paragraph goes", 72, 100),
              line(1, "on here & <here>", 72, 112), line(1, "indented", 108, 124),
              line(1, "after the table", 72, 320),  line(3, "last page", 72, 80)};
  return doc;
}

class DocxWriter : public testing::ScratchFolder {
 protected:
  FileFacts write_and_read(const ConvertedDocument& doc, WordLayout layout) {
    const std::string path = (folder_ / "out.docx").string();
    std::filesystem::remove(path);  // the writer never replaces a file
    auto written = write_docx(doc, path, layout);
    EXPECT_TRUE(written) << written.error();
    FileFacts facts = read_document(path);
    EXPECT_FALSE(facts.contains("error")) << facts["error"];
    return facts;
  }
};

TEST_F(DocxWriter, KeepLayoutBreaksPagesAndKeepsLinesAndIndents) {
  FileFacts f = write_and_read(statement(), WordLayout::keep);
  EXPECT_EQ(f["blocks"],
            R"x(["p:Annual report", "p:first paragraph goes", "p:on here & <here>", "p:indented", )x"
            R"x("p:Balance sheet", "table", "p:", "p:after the table", "break", "break", "p:last page"])x");
  EXPECT_EQ(f["indents"], "[0, 0, 0, 720, 0, 0, 0, 0]");
  EXPECT_EQ(f["bold"], R"x(["Balance sheet"])x");
}

// Lines close under each other are one paragraph; a wider gap (under the
// heading) or a table ends it.
TEST_F(DocxWriter, TextLayoutJoinsLinesIntoParagraphsWithoutPageBreaks) {
  FileFacts f = write_and_read(statement(), WordLayout::text);
  EXPECT_EQ(f["blocks"], R"x(["p:Annual report", "p:first paragraph goes on here & <here> indented", )x"
                         R"x("p:Balance sheet", "table", "p:", "p:after the table", "p:last page"])x");
}

TEST_F(DocxWriter, TablesKeepSpansHeadersAmountsAndTotals) {
  FileFacts f = write_and_read(statement(), WordLayout::keep);
  // [text, grid span, vertical merge, bold, alignment, top border]
  EXPECT_EQ(f["table.0.row.0"],
            R"x([["Item", 1, "restart", true, null, null], ["Year ended", 2, null, true, "center", null]])x");
  EXPECT_EQ(
      f["table.0.row.1"],
      R"x([["", 1, "continue", false, null, null], ["2024", 1, null, true, null, null], ["2023", 1, null, true, null, null]])x");
  EXPECT_EQ(
      f["table.0.row.2"],
      R"x([["Cash", 1, null, false, null, null], ["(1,234)", 1, null, false, "right", null], ["=SUM(A1)", 1, null, false, null, null]])x");
  EXPECT_EQ(
      f["table.0.row.3"],
      R"x([["Total", 1, null, true, null, "single"], ["945", 1, null, true, "right", "single"], ["", 1, null, false, null, "single"]])x");
  EXPECT_EQ(f["table.0.repeat"], "2");
}

TEST_F(DocxWriter, OddTextAndEmptyDocumentsStillOpen) {
  ConvertedDocument doc;
  EXPECT_EQ(write_and_read(doc, WordLayout::keep)["blocks"], "[]");

  doc.text = {{1, std::string("bad \xFF byte\x01, tab\there, \"quoted\""), {}}};
  Table empty;
  empty.page = 1;
  doc.tables.push_back(empty);  // no rows: nothing to draw, the document still opens
  doc.tables.push_back(empty);
  FileFacts f = write_and_read(doc, WordLayout::text);
  EXPECT_EQ(f["blocks"], R"x(["p:", "p:", "p:bad � byte, tab here, \"quoted\""])x");
}

TEST(DocxParagraph, TheFirstLetterDecidesTheDirection) {
  const struct {
    const char* text;
    bool rtl;
  } cases[] = {
      {"Total", false},
      {"\xD8\xA7\xD9\x84\xD9\x85\xD8\xAC\xD9\x85\xD9\x88\xD8\xB9", true},  // المجموع
      {"\xD7\xA1\xD7\x9A \xD7\x94\xD7\x9B\xD7\x9C", true},                 // סך הכל
      {"1,234 \xD8\xA7\xD9\x84", true},                                    // digits do not decide
      {"(\xE2\x80\x94) Total", false},                                     // nor punctuation
      {"\xE5\x90\x88\xE8\xA8\x88", false},                                 // 合計
      {"\xC3\x89t\xC3\xA9", false},
      {"1,234", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(text_reads_right_to_left(c.text), c.rtl) << c.text;
}

TEST_F(DocxWriter, RightToLeftLinesBecomeRightToLeftParagraphs) {
  ConvertedDocument doc;
  doc.text = {line(1, "\xD8\xA7\xD9\x84\xD9\x85\xD8\xAC\xD9\x85\xD9\x88\xD8\xB9 1,234", 300, 80),
              line(1, "Total 1,234", 72, 100)};
  FileFacts f = write_and_read(doc, WordLayout::keep);
  EXPECT_EQ(f["rtl"], "[\"\xD8\xA7\xD9\x84\xD9\x85\xD8\xAC\xD9\x85\xD9\x88\xD8\xB9 1,234\"]");
  EXPECT_EQ(f["indents"], "[0, 0]") << "a right-to-left line is not indented from the left";
}

TEST_F(DocxWriter, AFailedWriteIsReported) {
  auto written = write_docx(statement(), (folder_ / "missing" / "out.docx").string(), WordLayout::keep);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("cannot create a file in"), std::string::npos) << written.error();
}

}  // namespace
}  // namespace pallix::engine
