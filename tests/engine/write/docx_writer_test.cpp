#include "write/docx_writer.h"

#include <cstdlib>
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

constexpr PageSize a4{595, 842};
constexpr PageSize letter_landscape{792, 612};

TextLine line(int page, std::string text, double x0, double y0, double width = 200, double size = 10) {
  return {page, std::move(text), {x0, y0, x0 + width, y0 + size}, size};
}

// Page 1: a heading, a paragraph over two lines, an indented line, a table
// placed between two paragraphs of text (its header spans two columns and a
// row), a total row. Page 3: one line, page 2 being empty.
ConvertedDocument statement() {
  ConvertedDocument doc;
  doc.pages = 3;
  doc.page_sizes = {a4, a4, a4};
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

  doc.text = {line(1, "Annual report", 72, 80, 120, 16),
              line(1, "the first paragraph goes", 72, 100),
              line(1, "on here & <here>", 72, 112, 100),
              line(1, "indented", 108, 130, 50),
              line(1, "after the table", 72, 320),
              line(3, "last page", 72, 80)};
  return doc;
}

class DocxWriter : public testing::ScratchFolder {
 protected:
  std::string write(const ConvertedDocument& doc, WordLayout layout) {
    const std::string path = (folder_ / "out.docx").string();
    std::filesystem::remove(path);  // the writer never replaces a file
    auto written = write_docx(doc, path, layout);
    EXPECT_TRUE(written) << written.error();
    return path;
  }
  FileFacts write_and_read(const ConvertedDocument& doc, WordLayout layout) {
    FileFacts facts = read_document(write(doc, layout));
    EXPECT_FALSE(facts.contains("error")) << facts["error"];
    return facts;
  }
};

// Each PDF page is a section of its size, empty pages included; lines of a
// paragraph are joined, the heading is styled as one, indents are kept.
TEST_F(DocxWriter, KeepLayoutGivesEachPageItsSectionAndJoinsParagraphs) {
  FileFacts f = write_and_read(statement(), WordLayout::keep);
  EXPECT_EQ(f["blocks"],
            R"x(["p:Annual report", "p:the first paragraph goes on here & <here>", "p:indented", )x"
            R"x("p:Balance sheet", "table", "p:after the table", "end", "end", "p:last page"])x");
  EXPECT_EQ(f["sections"], R"([[595, 842, "portrait"], [595, 842, "portrait"], [595, 842, "portrait"]])");
  EXPECT_EQ(f["styles"], R"x([["Heading 1", "Annual report"]])x");
  EXPECT_EQ(f["normal"], R"(["Liberation Sans", 10.0])");
  EXPECT_EQ(f["indents"], "[0, 0, 720, 0, 0, 0]");
  EXPECT_EQ(f["table.0.fits"], "true");
}

// Flowing text: one section, no page per PDF page, running headers and page
// numbers left out, headings styled.
TEST_F(DocxWriter, TextLayoutFlowsWithoutPageFurniture) {
  ConvertedDocument doc = statement();
  doc.text.push_back(line(1, "Page 1 of 3", 500, 820, 60, 8));
  doc.text.push_back(line(3, "Page 3 of 3", 500, 820, 60, 8));
  doc.text.push_back(line(1, "ACME Ltd annual report 2024", 72, 20, 150, 8));
  doc.text.push_back(line(3, "ACME Ltd annual report 2024", 72, 20, 150, 8));
  FileFacts f = write_and_read(doc, WordLayout::text);
  EXPECT_EQ(f["blocks"],
            R"x(["p:Annual report", "p:the first paragraph goes on here & <here>", "p:indented", )x"
            R"x("p:Balance sheet", "table", "p:after the table", "p:last page"])x");
  EXPECT_EQ(f["sections"], R"([[595, 842, "portrait"]])");
  EXPECT_EQ(f["styles"], R"x([["Heading 1", "Annual report"]])x");

  // In keep mode they are each page's header and footer; the empty page has none.
  FileFacts kept = write_and_read(doc, WordLayout::keep);
  EXPECT_EQ(kept["edges"], R"([["ACME Ltd annual report 2024", "Page 1 of 3"], ["", ""], )"
                           R"(["ACME Ltd annual report 2024", "Page 3 of 3"]])");
  EXPECT_EQ(kept["blocks"].find("Page"), std::string::npos);
}

TEST_F(DocxWriter, TablesKeepSpansHeadersAmountsAndTotals) {
  FileFacts f = write_and_read(statement(), WordLayout::text);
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

// Two columns of prose are read column by column; a word cut by a hyphen at
// a line's end is mended; a landscape page stays landscape.
TEST_F(DocxWriter, ColumnsAreReadInTurnAndCutWordsMended) {
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {letter_landscape};
  doc.text = {line(1, "left column starts here with an exam-", 40, 100, 300),
              line(1, "right column opens its own text here", 420, 100, 300),
              line(1, "ple of a word cut at the end", 40, 112, 200),
              line(1, "and ends on this line", 420, 112, 200)};
  for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
    FileFacts f = write_and_read(doc, layout);
    EXPECT_NE(f["blocks"].find(R"x("p:left column starts here with an example of a word cut at the end", )x"
                               R"x("p:right column opens its own text here and ends on this line")x"),
              std::string::npos)
        << f["blocks"];
    EXPECT_NE(f["sections"].find(R"([792, 612, "landscape"])"), std::string::npos) << f["sections"];
  }
}

// A line as the page's line finder gives it when two columns share its
// baseline: the words of both columns at their places (5 points a letter),
// the left column's from x = 40, the right one's from x = 420, each set
// justified to 150 points wide unless `last` (a paragraph's last line).
TextLine across_columns(std::string left, std::string right, double y, bool last = false) {
  TextLine out = line(1, left + " " + right, 40, y, 0);
  auto place = [&](const std::string& text, double x) {
    std::vector<double> widths;
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t end = std::min(text.find(' ', start), text.size());
      widths.push_back(5.0 * static_cast<double>(end - start));
      start = end + 1;
    }
    double letters = 0;
    for (double w : widths) letters += w;
    const double space = last || widths.size() < 2 ? 3 : (150 - letters) / static_cast<double>(widths.size() - 1);
    for (double w : widths) {
      out.words.push_back({{x, y, x + w, y + 10}, 10});
      x += w + space;
    }
    return x - space;
  };
  place(left, 40);
  out.box.x1 = place(right, 420);
  return out;
}

// Two columns whose lines share baselines come from the page as single lines
// across the gutter; they are still read column by column. Two texts side by
// side in type of very different size are cut apart even on one line, but
// not where one is drawn over the other.
TEST_F(DocxWriter, LinesAcrossAGutterAreReadColumnByColumn) {
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {letter_landscape};
  doc.text = {across_columns("the left column opens with this", "while the right column runs its", 100),
              across_columns("line and goes on with another", "own course down the page and", 112),
              across_columns("one before it comes to its", "does not mix with the left", 124),
              across_columns("end", "one", 136, true)};
  TextLine caption = across_columns("a note in body type", "tiny print", 300, true);
  for (std::size_t i = 4; i < caption.words.size(); ++i) caption.words[i].font_size = 4;
  doc.text.push_back(caption);
  // Small type drawn over a heading's long word (a date under a banner) opens
  // no gap between the heading's words.
  TextLine heading = line(1, "BANNER 11 May HEADING", 40, 500, 300, 40);
  heading.words = {{{40, 500, 200, 540}, 40}, {{100, 510, 110, 522}, 12}, {{112, 510, 140, 522}, 12},
                   {{210, 500, 340, 540}, 40}};
  doc.text.push_back(heading);
  for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
    FileFacts f = write_and_read(doc, layout);
    EXPECT_NE(f["blocks"].find(R"x("p:the left column opens with this line and goes on with another one before it )x"
                               R"x(comes to its end", "p:while the right column runs its own course down the page )x"
                               R"x(and does not mix with the left one")x"),
              std::string::npos)
        << f["blocks"];
    EXPECT_NE(f["blocks"].find(R"x("p:a note in body type", "p:tiny print")x"), std::string::npos) << f["blocks"];
    EXPECT_NE(f["blocks"].find(R"x("p:BANNER 11 May HEADING")x"), std::string::npos) << f["blocks"];
  }
}

// A list's number standing apart left of its paragraph is the paragraph's
// label, hanging out to its place; a bullet opens a paragraph of its own.
TEST_F(DocxWriter, ListNumbersAndBulletsLeadTheirParagraphs) {
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {a4};
  doc.text = {line(1, "1", 40, 100, 5), line(1, "the first note runs over two lines of", 60, 100),
              line(1, "text beside its number", 60, 112, 120), line(1, "\xE2\x80\xA2 a bullet point of its own here", 60, 124),
              line(1, "which goes on", 70, 136, 80)};
  FileFacts f = write_and_read(doc, WordLayout::keep);
  EXPECT_EQ(f["blocks"], R"x(["p:1\tthe first note runs over two lines of text beside its number", )x"
                         R"x("p:• a bullet point of its own here which goes on"])x");
  EXPECT_EQ(f["indents"], "[400, 400]");  // the text's edge, 20 points in from the number's
}

// Keep mode: a line the reader's sans-serif sets wider than the page did has
// its letters narrowed to the page's width (never below 80%); a line that
// fits is left as it is.
TEST_F(DocxWriter, LettersAreNarrowedToThePagesWidths) {
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {a4};
  // "abcdefghij" sets 45.6 points wide at 10 points in the reader's font.
  doc.text = {line(1, "abcdefghij", 72, 100, 41), line(1, "abcdefghij", 72, 200, 30),
              line(1, "abcdefghij", 72, 300, 60)};
  FileFacts f = write_and_read(doc, WordLayout::keep);
  EXPECT_EQ(f["narrowed"], R"([["abcdefghij", 90], ["abcdefghij", 80]])");
}

// A picture stays where the page has it, at its size and in its format; one
// that text is set over is the page's background and is left out.
TEST_F(DocxWriter, PicturesKeepTheirPlaceSizeAndFormat) {
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {a4};
  doc.text = {line(1, "above the logo", 72, 80), line(1, "below the logo", 72, 220),
              line(1, "set over a shaded panel", 72, 340)};
  const std::vector<PagePicture> pictures = {
      {1, {100, 120, 244, 192}, PictureFormat::jpeg, std::string("\xFF\xD8\xFF\xE0 a JPEG stream", 20)},
      {1, {60, 300, 500, 400}, PictureFormat::png, "\x89PNG a panel"},
      {1, {400, 790, 440, 820}, PictureFormat::png, "\x89PNG a logo at the foot"}};
  for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
    const std::string path = (folder_ / "pictures.docx").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(write_docx(doc, path, layout, pictures));
    FileFacts f = read_document(path);
    EXPECT_EQ(f["blocks"].substr(0, 50), R"(["p:above the logo", "picture", "p:below the logo")") << f["blocks"];
    if (layout == WordLayout::text) continue;
    // Kept: 28 points in from the text's left edge (72); the logo at the
    // page's foot is pinned in its footer, where text above cannot push it.
    EXPECT_EQ(f["pictures"], R"([["/word/media/picture2.jpeg", "image/jpeg", 144, 72, 560]])");
    EXPECT_EQ(f["footer_pictures"], R"([["image/png"]])");
  }
}

// Whatever the page and the cells, a table never runs past its text area.
TEST_F(DocxWriter, TablesStayInsideTheTextArea) {
  Table wide;
  wide.page = 1;
  wide.columns = 12;
  wide.font_size = 9;
  for (int r = 0; r < 3; ++r) {
    Row row;
    for (int c = 0; c < 12; ++c) {
      Cell cell = testing::text_cell(r == 0 ? "Heading " + std::to_string(c) : "12,345,678.90");
      cell.box = {20.0 + c * 64, 100.0 + r * 12, 80.0 + c * 64, 110.0 + r * 12};
      row.cells.push_back(cell);
    }
    row.box = {20, 100.0 + r * 12, 780, 110.0 + r * 12};
    wide.rows.push_back(row);
  }
  wide.box = {20, 100, 780, 134};
  Table unplaced = wide;  // cells without positions: widths from their text
  unplaced.box = {};
  for (Row& row : unplaced.rows)
    for (Cell& cell : row.cells) cell.box = {}, cell.text += " and a long description of it";

  const struct {
    const char* name;
    PageSize page;
    const Table* table;
  } cases[] = {
      {"on a landscape page", letter_landscape, &wide},
      {"too wide for its upright page", a4, &wide},
      {"without positions", a4, &unplaced},
  };
  for (const auto& c : cases) {
    ConvertedDocument doc;
    doc.pages = 1;
    doc.page_sizes = {c.page};
    doc.tables = {*c.table};
    for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
      FileFacts f = write_and_read(doc, layout);
      EXPECT_EQ(f["table.0.fits"], "true") << c.name << (layout == WordLayout::keep ? " keep" : " text");
    }
  }

  // In flowing text a table too wide for the upright page gets a landscape page.
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {a4};
  doc.tables = {wide};
  EXPECT_EQ(write_and_read(doc, WordLayout::text)["sections"],
            R"([[595, 842, "portrait"], [842, 595, "landscape"], [595, 842, "portrait"]])");
}

TEST_F(DocxWriter, OddTextAndEmptyDocumentsStillOpen) {
  ConvertedDocument doc;
  EXPECT_EQ(write_and_read(doc, WordLayout::keep)["blocks"], "[]");
  EXPECT_EQ(write_and_read(doc, WordLayout::text)["blocks"], "[]");

  doc.text = {{1, std::string("bad \xFF byte\x01, tab\there, \"quoted\""), {}}};
  Table empty;
  empty.page = 1;
  doc.tables.push_back(empty);  // no rows: nothing to draw, the document still opens
  doc.tables.push_back(empty);
  for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
    FileFacts f = write_and_read(doc, layout);
    EXPECT_EQ(f["blocks"], R"x(["p:bad � byte, tab here, \"quoted\""])x");
  }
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

// Right-to-left lines and tables read from the right; the table's columns
// are written in reverse so they stay where the page has them.
TEST_F(DocxWriter, RightToLeftTextAndTablesAreMarked) {
  const std::string total = "\xD7\xA1\xD7\x9A \xD7\x94\xD7\x9B\xD7\x9C";  // סך הכל
  const std::string item = "\xD7\xA4\xD7\xA8\xD7\x99\xD7\x98";           // פריט
  ConvertedDocument doc;
  doc.pages = 1;
  doc.page_sizes = {a4};
  doc.text = {line(1, total + " 1,234", 300, 80), line(1, "Total 1,234", 72, 100)};
  Table table;
  table.page = 1;
  table.columns = 2;
  table.rows = {make_row({"1,234", item}), make_row({"1,234", total})};
  table.box = {72, 200, 500, 230};
  doc.tables.push_back(table);
  for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
    FileFacts f = write_and_read(doc, layout);
    EXPECT_EQ(f["rtl"], "[" + testing::json_text(total + " 1,234") + "]");
    EXPECT_EQ(f["table.0.bidi"], "true");
    EXPECT_EQ(f["table.0.row.1"].substr(0, 3 + total.size()), "[[\"" + total);
  }
}

// What a reader's office application makes of the file: LibreOffice renders it.
TEST_F(DocxWriter, LibreOfficeOpensTheDocument) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice is not installed";
  for (WordLayout layout : {WordLayout::keep, WordLayout::text}) {
    const std::string path = write(statement(), layout);
    const fs::path out = folder_ / (layout == WordLayout::keep ? "keep" : "text");
    const std::string command = "soffice -env:UserInstallation=file://" + (folder_ / "profile").string() +
                                " --headless --convert-to pdf --outdir " + testing::shell_quoted(out.string()) + " " +
                                testing::shell_quoted(path) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "out.pdf"));
    EXPECT_GT(fs::exists(out / "out.pdf") ? fs::file_size(out / "out.pdf") : 0u, 1000u);
  }
}

TEST_F(DocxWriter, AFailedWriteIsReported) {
  auto written = write_docx(statement(), (folder_ / "missing" / "out.docx").string(), WordLayout::keep);
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().find("cannot create a file in"), std::string::npos) << written.error();
}

}  // namespace
}  // namespace pallix::engine
