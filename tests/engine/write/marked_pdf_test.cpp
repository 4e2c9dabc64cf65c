// The checked copy read back with qpdf: where the marks sit in the PDF's own
// space, what they say, what else of the file survives, and what is refused.
#define POINTERHOLDER_TRANSITION 4
#include "write/marked_pdf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "read_back.h"
#include "test_documents.h"
#include "write/latin_text.h"
#include "write/mark_note.h"

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;
using ::testing::DoubleNear;
using ::testing::Pointwise;

// Comes before the two paths below, which are built from it: initialisation within a file runs
// from top to bottom.
const std::string kFixtures = PALLIX_TEST_FIXTURES;
const std::string kRuled = kFixtures + "/pdfjob_ruled.pdf";           // one A4 page, nothing turned
const std::string kOwnerOnly = kFixtures + "/pdfjob_owner_only.pdf";  // the same, printing forbidden by its owner
constexpr double kA4Height = 841.89;

// An upright A4 page: top-left points to PDF space is a flip about the page's height.
constexpr Transform kA4{1, 0, 0, -1, 0, kA4Height};

// Builds a mark on page 1, with its box in points from the page's top left. The row keeps its
// default, so a test in which the mark's neighbours matter must set it.
Mark mark(Box box, Verdict verdict, std::string printed, std::string computed, bool rounding = false,
          std::string difference = "") {
  Mark m;
  m.page = 1;
  m.box = box;
  m.verdict = verdict;
  m.printed = std::move(printed);
  m.computed = std::move(computed);
  m.rounding = rounding;
  m.difference = std::move(difference);
  return m;
}

// Wraps the marks in a one-page document holding one empty table and its check. Tables and checks
// are paired by index, so a test that adds tables must resize both. page_to_pdf has a single
// entry, for the single page.
ConvertedDocument marked(const std::string& source, std::vector<Mark> marks) {
  ConvertedDocument doc;
  doc.source_path = source;
  doc.pages = 1;
  doc.page_to_pdf = {kA4};
  doc.tables.resize(1);
  doc.checks.resize(1);
  doc.checks[0].marks = std::move(marks);
  return doc;
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, not an error.
std::string bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Table table_at(int page, int index) {
  Table t;
  t.page = page;
  t.index = index;
  return t;
}

Mismatch mismatch(int row, std::string label, std::string printed, std::string computed, std::string difference) {
  Mismatch m;
  m.row = row;
  m.label = std::move(label);
  m.printed = std::move(printed);
  m.computed = std::move(computed);
  m.difference = std::move(difference);
  return m;
}

// A page with an /Annots array replaces what an earlier page gave, and a page without one leaves
// the result alone. With marks on page 1 and a list page that has no annotations, the result is
// therefore page 1's. The handles refer to objects of pdf, which has to outlive them.
std::vector<QPDFObjectHandle> annotations(QPDF& pdf) {
  std::vector<QPDFObjectHandle> out;
  for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
    if (annots.isArray()) out = annots.getArrayAsVector();
  }
  return out;
}

std::vector<double> numbers(QPDFObjectHandle array) {
  std::vector<double> out;
  for (auto& item : array.getArrayAsVector()) out.push_back(item.getNumericValue());
  return out;
}

// The frame within the annotation's rectangle, which also holds the label beside it.
std::vector<double> frame(QPDFObjectHandle annot) {
  // /Rect runs left, bottom, right, top, but /RD gives its insets as left, top, right, bottom.
  // That is why the bottom edge takes d[3] and the top edge d[1].
  const auto r = numbers(annot.getKey("/Rect")), d = numbers(annot.getKey("/RD"));
  return {r[0] + d[0], r[1] + d[3], r[2] - d[2], r[3] - d[1]};
}

// Reads the normal appearance stream with its filters undone, so that drawing operators can be
// searched for as plain text. The length is passed along because the buffer is not a terminated
// string.
std::string appearance_content(QPDFObjectHandle annot) {
  auto data = annot.getKey("/AP").getKey("/N").getStreamData();
  return {reinterpret_cast<const char*>(data->getBuffer()), data->getSize()};
}

// Pages count from 1. Giving the same number as first and last limits the output to one page,
// -layout keeps the cells of a row on one line, and the final dash sends the text to standard
// output.
std::string page_text(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  return testing::command_output("pdftotext -layout -enc UTF-8 -f " + p + " -l " + p + " " +
                                 testing::shell_quoted(pdf) + " -");
}

class MarkedPdf : public testing::ScratchFolder {
 protected:
  std::string out() const { return (folder_ / "a.checked.pdf").string(); }
};

// Each side of a frame lies 3.2 points outside its box: 2 points of clearance plus the 1.2 point
// line. For the first mark x runs from 250 - 3.2 = 246.8 to 300 + 3.2 = 303.2. Its lower edge, 122
// + 3.2 = 125.2 from the top, becomes the height less 125.2 in PDF space.
TEST_F(MarkedPdf, EachMarkIsABoxOnItsTotalInThePdfsOwnSpace) {
  const std::string before = bytes(kRuled);
  const auto doc = marked(kRuled, {mark({250, 110, 300, 122}, Verdict::tie, "1,234", "1,234"),
                                   mark({250, 130, 300, 142}, Verdict::mismatch, "3,250", "3,150")});
  auto written = write_marked_pdf(doc, out());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(bytes(kRuled), before);  // the input is only read

  QPDF pdf;
  pdf.processFile(out().c_str());
  auto annots = annotations(pdf);
  ASSERT_EQ(annots.size(), 2u);
  // y flips about the page height; the frame's line (1.2 points) stands 2 points clear of the digits.
  EXPECT_THAT(frame(annots[0]), Pointwise(DoubleNear(0.01), {246.8, kA4Height - 125.2, 303.2, kA4Height - 106.8}));
  EXPECT_EQ(annots[0].getKey("/Subtype").getName(), "/Square");
  // getUTF8Value decodes the PDF text string, so the comparison holds whichever encoding the file
  // stores it in.
  EXPECT_EQ(annots[0].getKey("/Contents").getUTF8Value(), "Checked: the rows add to 1,234, as printed.");
  EXPECT_EQ(annots[1].getKey("/Contents").getUTF8Value(), "Printed 3,250 \u00B7 rows add to 3,150: they do not agree.");
  EXPECT_TRUE(annots[1].getKey("/AP").getKey("/N").isStream());  // drawn the same by every reader
  EXPECT_EQ(annots[1].getKey("/F").getIntValue(), 4);            // and printed
}

TEST_F(MarkedPdf, ATieAndAMismatchDifferInLineAndLabelNotOnlyInColour) {
  const auto doc = marked(kRuled, {mark({250, 110, 300, 122}, Verdict::tie, "1,234", "1,234"),
                                   mark({250, 130, 300, 142}, Verdict::mismatch, "3,250", "3,150", false, "100")});
  ASSERT_TRUE(write_marked_pdf(doc, out()));
  QPDF pdf;
  pdf.processFile(out().c_str());
  auto annots = annotations(pdf);
  ASSERT_EQ(annots.size(), 2u);
  // An empty dash array draws a solid line; [3 2] draws 3 units and skips 2.
  EXPECT_NE(appearance_content(annots[0]).find("[] 0 d"), std::string::npos) << appearance_content(annots[0]);
  EXPECT_NE(appearance_content(annots[1]).find("[3 2] 0 d"), std::string::npos) << appearance_content(annots[1]);
  // The border style has to agree with the drawn appearance, since a reader that redraws the
  // annotation goes by this entry: /S is solid, /D dashed.
  EXPECT_EQ(annots[0].getKey("/BS").getKey("/S").getName(), "/S");
  EXPECT_EQ(annots[1].getKey("/BS").getKey("/S").getName(), "/D");
  // The labels read back as text, in a font of the file's own: beside each frame, right of the digits.
  const std::string text = page_text(out(), 1);
  EXPECT_NE(text.find("\u2713"), std::string::npos) << text;
  EXPECT_NE(text.find("\u2260 100"), std::string::npos) << text;
  // 303.2 is the frame's right edge, the box's 300 plus 3.2.
  const auto tie = numbers(annots[0].getKey("/Rect"));
  EXPECT_GT(tie[2], 303.2 + 2);  // the rectangle reaches past the frame to hold the label
}

// Frames reach 3.2 points past their boxes, so the second one ends at 303.2 with the next figure
// at 308, leaving 4.8 points. The third ends at 593.2 on a page 595.28 wide, leaving about 2.
// Neither gap holds a label, so both labels go to the left.
TEST_F(MarkedPdf, ALabelMovesLeftOfItsFrameWhereTheRightHasNoRoom) {
  ConvertedDocument doc = marked(
      kRuled, {mark({250, 110, 300, 122}, Verdict::tie, "1", "1"), mark({250, 130, 300, 142}, Verdict::tie, "2", "2"),
               mark({545, 150, 590, 162}, Verdict::tie, "3", "3")});
  // The second total has another figure just right of it in its row; the third ends at the page's edge.
  doc.tables[0] = table_at(1, 1);
  doc.tables[0].rows.resize(2);
  // The row index ties a mark to the table row whose other cells may stand in its label's way.
  doc.checks[0].marks[0].row = 0;
  doc.checks[0].marks[1].row = 1;
  for (auto [label, box] : {std::pair<std::string, Box>{"1", {250, 110, 300, 122}}, {"9", {308, 110, 330, 122}}})
    doc.tables[0].rows[0].cells.push_back({.text = label, .box = box});
  for (auto [label, box] : {std::pair<std::string, Box>{"2", {250, 130, 300, 142}}, {"8", {308, 130, 330, 142}}})
    doc.tables[0].rows[1].cells.push_back({.text = label, .box = box});
  // The loop above put this neighbour at 308, as in the second row. Moving it to 400 is the only
  // difference that matters between the two rows, and it lets the first label stay on the right.
  doc.tables[0].rows[0].cells[1].box = {400, 110, 420, 122};  // the first row's neighbour stands well clear
  ASSERT_TRUE(write_marked_pdf(doc, out()));
  QPDF pdf;
  pdf.processFile(out().c_str());
  auto annots = annotations(pdf);
  ASSERT_EQ(annots.size(), 3u);
  const bool on_the_left[] = {false, true, true};
  for (std::size_t i = 0; i < annots.size(); ++i) {
    const auto rect = numbers(annots[i].getKey("/Rect")), rd = numbers(annots[i].getKey("/RD"));
    // /RD tells the side: the inset is large where the rectangle was widened for the label and at
    // most 1 point on the other side.
    EXPECT_EQ(rd[0] > 1, on_the_left[i]) << i;   // room left of the frame
    EXPECT_EQ(rd[2] > 1, !on_the_left[i]) << i;  // room right of it
    EXPECT_LE(rect[2], 595.28) << i;
  }
}

// One table ties, one does not and one is left unchecked, so each verdict is counted once in the
// summary line. The second mismatch has an Arabic label and Arabic-Indic digits: the label gives
// way to "row 12", while the digits are rewritten as 1,200.
TEST_F(MarkedPdf, ALastPageListsEveryVerdictAndEveryMismatch) {
  ConvertedDocument doc = marked(kRuled, {mark({250, 130, 300, 142}, Verdict::mismatch, "3,250", "3,150")});
  doc.tables.resize(3);
  doc.checks.resize(3);
  for (int i = 0; i < 3; ++i) doc.tables[static_cast<size_t>(i)] = table_at(1, i + 1);
  doc.checks[0].verdict = Verdict::mismatch;
  doc.checks[0].checked = 2;
  doc.checks[0].mismatches = {mismatch(9, "Umsatzerl\u00F6se", "3,250", "3,150", "100"),
                              mismatch(12, "\u0627\u0644\u0645\u062C\u0645\u0648\u0639",
                                       "\u0661\u066C\u0662\u0660\u0660", "1,100", "\u0661\u0660\u0660")};
  doc.checks[0].mismatches[0].column = "2024";
  doc.checks[1].verdict = Verdict::tie;
  doc.checks[1].checked = 4;
  // The verdict of this check is not set here; the summary expected below counts its default as
  // UNCHECKED.
  doc.checks[2].unchecked_reason = "no total row";
  ASSERT_TRUE(write_marked_pdf(doc, out()));

  QPDF pdf;
  pdf.processFile(out().c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  // The input's single page and one page of the list after it.
  ASSERT_EQ(pages.size(), 2u);
  // The list page takes the A4 size of the page it follows.
  EXPECT_THAT(numbers(pages[1].getObjectHandle().getKey("/MediaBox")),
              Pointwise(DoubleNear(0.01), {0.0, 0.0, 595.276, kA4Height}));
  const std::string text = page_text(out(), 2);
  for (const std::string expected :
       {"Checked totals", "3 tables: 1 TIE, 1 MISMATCH, 1 UNCHECKED", "MISMATCH", "UNCHECKED", "no total row",
        "Umsatzerl\u00F6se", "3,250", "3,150", "100",
        // Text standard Helvetica cannot show gives way to what it can, never to stray glyphs.
        "row 12", "1,200", "1,100"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // latin_text puts a "?" for a character it has no form for, so finding one here would mean the
  // row number had not replaced the label.
  EXPECT_EQ(text.find("?"), std::string::npos) << text;
}

// 120 mismatches do not fit on one page, so at least two list pages must follow the input's own
// page.
TEST_F(MarkedPdf, ALongListRunsOntoMorePagesWithItsHeadsRepeated) {
  ConvertedDocument doc = marked(kRuled, {mark({250, 130, 300, 142}, Verdict::mismatch, "3,250", "3,150")});
  doc.tables[0] = table_at(1, 1);
  doc.checks[0].verdict = Verdict::mismatch;
  for (int row = 1; row <= 120; ++row)
    doc.checks[0].mismatches.push_back(mismatch(row, "Line " + std::to_string(row), "10", "9", "1"));
  ASSERT_TRUE(write_marked_pdf(doc, out()));
  QPDF pdf;
  pdf.processFile(out().c_str());
  const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  ASSERT_GE(pages.size(), 3u);
  const int last = static_cast<int>(pages.size());
  const std::string end = page_text(out(), last);
  // The last mismatch and a column heading on the same final page show that the heads are repeated
  // and that the list is not cut short.
  EXPECT_NE(end.find("Line 120"), std::string::npos) << end;
  EXPECT_NE(end.find("Difference"), std::string::npos) << end;
  std::string all;
  // Starts at page 2, the first page of the list. The pages are joined because a row may fall on
  // any of them.
  for (int p = 2; p <= last; ++p) all += page_text(out(), p);
  for (int row = 1; row <= 120; ++row)
    EXPECT_NE(all.find("Line " + std::to_string(row) + " "), std::string::npos) << row;
}

TEST_F(MarkedPdf, AnnotationsAlreadyOnThePageStay) {
  // A copy of the input carrying a note of its own, as a reviewed statement would.
  const std::string noted = (folder_ / "noted.pdf").string();
  {
    // The inner scope ends this QPDF and its writer before the file they wrote is used as a
    // source.
    QPDF pdf;
    pdf.processFile(kRuled.c_str());
    QPDFObjectHandle note = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] "
        "/Contents (reviewed) >>");
    // Sets the whole /Annots array, leaving the note as the page's only annotation before any mark
    // is added.
    QPDFPageDocumentHelper(pdf).getAllPages()[0].getObjectHandle().replaceKey(
        "/Annots", QPDFObjectHandle::newArray({pdf.makeIndirectObject(note)}));
    QPDFWriter w(pdf, noted.c_str());
    w.write();
  }
  auto written = write_marked_pdf(marked(noted, {mark({250, 110, 300, 122}, Verdict::tie, "1", "1")}), out());
  ASSERT_TRUE(written) << written.error();
  QPDF pdf;
  pdf.processFile(out().c_str());
  auto annots = annotations(pdf);
  ASSERT_EQ(annots.size(), 2u);
  // The existing note keeps its place at the front and the new mark is appended after it.
  EXPECT_EQ(annots[0].getKey("/Contents").getUTF8Value(), "reviewed");
  EXPECT_EQ(annots[1].getKey("/Subtype").getName(), "/Square");
}

// The source needs no password to open but restricts its use. The copy must carry the same
// restrictions over, even though a mark and a page have been added.
TEST_F(MarkedPdf, AFileProtectedByItsOwnerStaysProtected) {
  auto written = write_marked_pdf(marked(kOwnerOnly, {mark({250, 110, 300, 122}, Verdict::tie, "1", "1")}), out());
  ASSERT_TRUE(written) << written.error();
  QPDF pdf;
  pdf.processFile(out().c_str());  // still opens without a password
  EXPECT_TRUE(pdf.isEncrypted());
  EXPECT_FALSE(pdf.allowPrintHighRes());
  EXPECT_FALSE(pdf.allowExtractAll());
  EXPECT_EQ(annotations(pdf).size(), 1u);
  EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 2u);  // the list of checks, encrypted like the rest
}

TEST_F(MarkedPdf, AnAuthorWhoForbidsAddingPagesGetsTheNotesWithoutTheList) {
  const std::string fixed = (folder_ / "fixed.pdf").string();
  {
    QPDF pdf;
    pdf.processFile(kRuled.c_str());
    QPDFWriter w(pdf, fixed.c_str());
    // An empty user password lets the file open without one, while the owner's permissions still
    // apply. Notes are allowed and page assembly is not, so the two permissions are told apart.
    w.setR6EncryptionParameters("", "owner", true, true, /*allow_assemble=*/false, /*allow_annotate_and_form=*/true,
                                true, true, qpdf_r3p_full, true);
    w.write();
  }
  auto written = write_marked_pdf(marked(fixed, {mark({250, 110, 300, 122}, Verdict::tie, "1", "1")}), out());
  ASSERT_TRUE(written) << written.error();
  QPDF pdf;
  pdf.processFile(out().c_str());
  EXPECT_FALSE(pdf.allowModifyAssembly());
  EXPECT_EQ(annotations(pdf).size(), 1u);
  // The forbidden list is left out without failing the write: the mark is there, but the page
  // count stays at the source's one.
  EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 1u);
}

// Each of the three cases must come back as an error with its own message: a page count that
// differs from the file's, an author who forbids notes, and a file that is not a PDF. The marks
// are empty, so the refusals do not depend on there being something to draw.
TEST_F(MarkedPdf, WhatCannotBeMatchedReadOrMarkedIsAnErrorNotACrash) {
  ConvertedDocument more_pages = marked(kRuled, {});
  more_pages.pages = 2;
  auto pages = write_marked_pdf(more_pages, out());
  ASSERT_FALSE(pages);
  EXPECT_NE(pages.error().find("pages could not be matched"), std::string::npos) << pages.error();

  ConvertedDocument forbidden = marked(kFixtures + "/checked_copy_no_notes.pdf", {});
  forbidden.pages = 2;
  auto refused = write_marked_pdf(forbidden, out());
  ASSERT_FALSE(refused);
  // Only the end of the message is compared, which leaves its beginning free to name the file.
  EXPECT_TRUE(refused.error().ends_with(": its author does not allow notes to be added to it")) << refused.error();

  const std::string text = (folder_ / "notes.pdf").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(text) << "not a PDF at all\n";
  auto unreadable = write_marked_pdf(marked(text, {}), out());
  ASSERT_FALSE(unreadable);
  EXPECT_NE(unreadable.error().find("could not be copied"), std::string::npos) << unreadable.error();
}

// Rounding outranks tie and mismatch, so both turn amber, and only the note tells whether the
// document declares its amounts rounded. Unchecked outranks rounding: its case sets the flag too
// and still comes out grey.
TEST(MarkNote, ColourAndWordsFollowTheVerdictAndRounding) {
  const Rgb green{0.0, 0.62, 0.25}, red{0.86, 0.1, 0.1}, amber{0.96, 0.62, 0.0}, grey{0.5, 0.5, 0.5};
  struct Case {
    Mark mark;
    Rgb colour;
    std::string note;
  };
  const Case cases[] = {
      {mark({}, Verdict::tie, "3,250", "3,250"), green, "Checked: the rows add to 3,250, as printed."},
      {mark({}, Verdict::mismatch, "3,250", "3,150"), red,
       "Printed 3,250 \u00B7 rows add to 3,150: they do not agree."},
      {mark({}, Verdict::tie, "1,000", "999", true), amber,
       "Printed 1,000 \u00B7 rows add to 999: within rounding, which the document says its amounts are."},
      {mark({}, Verdict::mismatch, "1,000", "999", true), amber,
       "Printed 1,000 \u00B7 rows add to 999: off by rounding only, but the document does not say its amounts are "
       "rounded."},
      {mark({}, Verdict::unchecked, "1,000", "999", true), grey,
       "Not checked: a figure of this total or of its rows could not be read from the page's picture."},
  };
  for (const Case& c : cases) {
    // Colours are compared exactly, so the values above must equal those in mark_colour to the
    // last digit.
    EXPECT_EQ(mark_colour(c.mark), c.colour) << c.note;
    EXPECT_EQ(mark_note(c.mark), c.note);
  }
}

// Rounding changes the colour but not the line or the label: 1,000 against 999 as a tie is still
// solid with a tick. A mismatch's label repeats the difference as it was given, so (10) keeps its
// brackets.
TEST(MarkNote, LineAndLabelSayTheVerdictWithoutColour) {
  struct Case {
    Mark mark;
    FrameLine line;
    std::string label;
  };
  const Case cases[] = {
      {mark({}, Verdict::tie, "3,250", "3,250"), FrameLine::solid, "\u2713"},
      {mark({}, Verdict::tie, "1,000", "999", true), FrameLine::solid, "\u2713"},
      {mark({}, Verdict::mismatch, "3,250", "3,150", false, "100"), FrameLine::dashed, "\u2260 100"},
      {mark({}, Verdict::mismatch, "(50)", "(40)", false, "(10)"), FrameLine::dashed, "\u2260 (10)"},
      {mark({}, Verdict::unchecked, "7", ""), FrameLine::dotted, "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame_line(c.mark), c.line) << c.label;
    EXPECT_EQ(mark_label(c.mark), c.label);
  }
}

TEST(LatinText, CharactersHelveticaLacksTakeAFormThatReadsTheSame) {
  struct Case {
    std::string utf8;
    std::string bytes;
    bool complete;
  };
  const Case cases[] = {
      {"Umsatzerl\u00F6se \u20AC", "Umsatzerl\xF6se \x80", true},
      {"\u0663\u066C\u0662\u0665\u0660", "3,250", true},  // Arabic-Indic digits and separator
      {"\u25B3100", "-100", true},                        // a triangle marks a negative
      {"1\u202F234\u2212", "1 234-", true},               // narrow space, minus sign
      {"\u200Fabc\u200E", "abc", true},                   // direction marks are invisible
      {"\u0627\u0644 1", "?? 1", false},
  };
  for (const Case& c : cases) {
    const LatinText text = latin_text(c.utf8);
    EXPECT_EQ(text.bytes, c.bytes) << c.utf8;
    EXPECT_EQ(text.complete, c.complete) << c.utf8;
  }
  // Brackets and backslashes would end or alter a PDF string, so each gets a backslash before it.
  // A byte outside ASCII is written as three octal digits: 0x85 is 133, or 205 in octal.
  EXPECT_EQ(pdf_literal("a(b)\\\x85"), "(a\\(b\\)\\\\\\205)");
}

}  // namespace
}  // namespace pallix::engine
