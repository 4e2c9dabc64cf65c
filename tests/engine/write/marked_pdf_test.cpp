// The checked copy read back with qpdf: where the marks sit in the PDF's own
// space, what they say, what else of the file survives, and what is refused.
#define POINTERHOLDER_TRANSITION 4
#include "write/marked_pdf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "test_documents.h"
#include "write/mark_note.h"

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = PALLIX_TEST_FIXTURES;
const std::string kRuled = kFixtures + "/pdfjob_ruled.pdf";           // one A4 page, nothing turned
const std::string kOwnerOnly = kFixtures + "/pdfjob_owner_only.pdf";  // the same, printing forbidden by its owner
constexpr double kA4Height = 841.89;

// An upright A4 page: top-left points to PDF space is a flip about the page's height.
constexpr Transform kA4{1, 0, 0, -1, 0, kA4Height};

Mark mark(Box box, Verdict verdict, std::string printed, std::string computed, bool rounding = false) {
  return {1, box, verdict, std::move(printed), std::move(computed), rounding};
}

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

std::string bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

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

class MarkedPdf : public testing::ScratchFolder {
 protected:
  std::string out() const { return (folder_ / "a.checked.pdf").string(); }
};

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
  // y flips about the page height; the box stands 1.5 points clear of the digits.
  EXPECT_EQ(numbers(annots[0].getKey("/Rect")),
            (std::vector<double>{248.5, kA4Height - 123.5, 301.5, kA4Height - 108.5}));
  EXPECT_EQ(annots[0].getKey("/Subtype").getName(), "/Square");
  EXPECT_EQ(annots[0].getKey("/Contents").getUTF8Value(), "Checked: the rows add to 1,234, as printed.");
  EXPECT_EQ(annots[1].getKey("/Contents").getUTF8Value(), "Printed 3,250 \u00B7 rows add to 3,150: they do not agree.");
  EXPECT_TRUE(annots[1].getKey("/AP").getKey("/N").isStream());  // drawn the same by every reader
  EXPECT_EQ(annots[1].getKey("/F").getIntValue(), 4);            // and printed
}

TEST_F(MarkedPdf, AnnotationsAlreadyOnThePageStay) {
  // A copy of the input carrying a note of its own, as a reviewed statement would.
  const std::string noted = (folder_ / "noted.pdf").string();
  {
    QPDF pdf;
    pdf.processFile(kRuled.c_str());
    QPDFObjectHandle note = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] "
        "/Contents (reviewed) >>");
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
  EXPECT_EQ(annots[0].getKey("/Contents").getUTF8Value(), "reviewed");
  EXPECT_EQ(annots[1].getKey("/Subtype").getName(), "/Square");
}

TEST_F(MarkedPdf, AFileProtectedByItsOwnerStaysProtected) {
  auto written = write_marked_pdf(marked(kOwnerOnly, {mark({250, 110, 300, 122}, Verdict::tie, "1", "1")}), out());
  ASSERT_TRUE(written) << written.error();
  QPDF pdf;
  pdf.processFile(out().c_str());  // still opens without a password
  EXPECT_TRUE(pdf.isEncrypted());
  EXPECT_FALSE(pdf.allowPrintHighRes());
  EXPECT_FALSE(pdf.allowExtractAll());
  EXPECT_EQ(annotations(pdf).size(), 1u);
}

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
  EXPECT_TRUE(refused.error().ends_with(": its author does not allow notes to be added to it")) << refused.error();

  const std::string text = (folder_ / "notes.pdf").string();
  std::ofstream(text) << "not a PDF at all\n";
  auto unreadable = write_marked_pdf(marked(text, {}), out());
  ASSERT_FALSE(unreadable);
  EXPECT_NE(unreadable.error().find("could not be copied"), std::string::npos) << unreadable.error();
}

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
    EXPECT_EQ(mark_colour(c.mark), c.colour) << c.note;
    EXPECT_EQ(mark_note(c.mark), c.note);
  }
}

}  // namespace
}  // namespace pallix::engine
