/*
 * Opens PDF files with PdfDocument and checks what its pages give: words with place and style,
 * rules, fills, image cover and upright orientation. Expected values rest on small fixtures drawn
 * at known places, on real documents, and on broken files written to a scratch folder. Some tests
 * go through a helper that opens a file afresh for one page; those about page order, page limits
 * or refusals hold the document themselves, because what it does across calls is the point.
 */
#include "pdf/pdf_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;

const std::string kData = PALLIX_SHARED_DATA;
const std::string kFixtures = PALLIX_TEST_FIXTURES;

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns a Page. On failure the caller gets an empty Page, so its own checks fail too.
Page read(const std::string& path, int number) {
  auto doc = PdfDocument::open(path);
  EXPECT_TRUE(doc.has_value()) << path << ": " << (doc ? "" : doc.error().message);
  if (!doc) return {};
  auto page = doc->read_page(number);
  EXPECT_TRUE(page.has_value()) << path << " page " << number;
  return page ? *page : Page{};
}

// Gives the first exact match, or null when there is none. The pointer leads into page.words, so
// the page must outlive it and its words must not change meanwhile.
const Word* find_word(const Page& page, std::string_view text) {
  auto it = std::ranges::find_if(page.words, [&](const Word& w) { return w.text == text; });
  return it == page.words.end() ? nullptr : &*it;
}

void expect_near(const Box& got, const Box& want, double tolerance) {
  EXPECT_NEAR(got.x0, want.x0, tolerance);
  EXPECT_NEAR(got.y0, want.y0, tolerance);
  EXPECT_NEAR(got.x1, want.x1, tolerance);
  EXPECT_NEAR(got.y1, want.y1, tolerance);
}

// A small PDF drawn at known places (pdfjob_make_fixtures.py).
TEST(PdfDocument, GeneratedPageGivesWordsStylesRulesAndFills) {
  const Page page = read(kFixtures + "/pdfjob_ruled.pdf", 1);
  EXPECT_EQ(page.number, 1);
  // A4 in points: 210 mm / 25.4 * 72 = 595.28, and 297 mm gives 841.89.
  EXPECT_NEAR(page.width, 595.28, 0.01);
  EXPECT_NEAR(page.height, 841.89, 0.01);

  std::vector<std::string> texts;
  for (const Word& w : page.words) texts.push_back(w.text);
  // Comparing the whole list checks reading order and word breaks as well as the text.
  EXPECT_EQ(texts, (std::vector<std::string>{"Balance", "sheet", "Cash", "1,234", "Receivables", "(56)"}));

  const Word* amount = find_word(page, "1,234");
  ASSERT_NE(amount, nullptr);
  EXPECT_NEAR(amount->box.x1, 300, 0.1);  // right-aligned at 300, top-left origin
  EXPECT_NEAR(amount->baseline, 120, 0.1);
  // y grows downwards, so the box must start above the baseline at 120 and reach at least down to
  // it.
  EXPECT_LT(amount->box.y0, 120);
  EXPECT_GE(amount->box.y1, 120);
  EXPECT_DOUBLE_EQ(amount->font_size, 10);
  EXPECT_FALSE(amount->bold);
  EXPECT_TRUE(find_word(page, "Balance")->bold);
  EXPECT_TRUE(find_word(page, "Receivables")->italic);

  // Stroked rectangle (y 100 and 150), a border in three pieces (y 170), a double
  // rule (y 180 and 182.5); the white rule and the slanted line are not rules.
  ASSERT_EQ(page.horizontal_rules.size(), 5u);
  // A stroke spreads half its width to each side of its path: 1 point wide at y 100 covers 99.5 to
  // 100.5.
  expect_near(page.horizontal_rules[0], {72, 99.5, 300, 100.5}, 0.01);
  expect_near(page.horizontal_rules[1], {72, 149.5, 300, 150.5}, 0.01);
  // The three pieces must come back joined as one rule from 72 to 300; left apart they would also
  // upset the count of 5.
  expect_near(page.horizontal_rules[2], {72, 169.5, 300, 170.5}, 0.01);
  // The two lines of a double rule stay separate, though only 2 points lie between them (180.5 to
  // 182.5). Joining of pieces must not reach across such a gap.
  expect_near(page.horizontal_rules[3], {200, 180, 300, 180.5}, 0.01);
  expect_near(page.horizontal_rules[4], {200, 182.5, 300, 183}, 0.01);
  ASSERT_EQ(page.vertical_rules.size(), 2u);
  expect_near(page.vertical_rules[0], {71.5, 100, 72.5, 150}, 0.01);
  expect_near(page.vertical_rules[1], {299.5, 100, 300.5, 150}, 0.01);
  ASSERT_EQ(page.fills.size(), 1u);
  expect_near(page.fills[0], {72, 200, 300, 220}, 0.01);
  EXPECT_FALSE(page.has_images);
  EXPECT_EQ(page.image_cover, 0);
}

// Page 1 carries /Rotate 90 over upright text; page 2 sets its text at 90°
// without /Rotate; page 3 has both, as a landscape page usually does. Every
// one must read left to right, top to bottom.
TEST(PdfDocument, RotatedPagesComeOutUpright) {
  auto doc = PdfDocument::open(kFixtures + "/pdfjob_rotated.pdf");
  ASSERT_TRUE(doc.has_value());
  ASSERT_EQ(doc->page_count(), 3);
  struct Expect {
    int page;
    bool landscape;
    std::vector<std::string> words;
  };
  // Orientation follows the text and not the /Rotate entry: page 1 comes out portrait in spite of
  // its /Rotate 90.
  const Expect cases[] = {
      {1, false, {"Quarterly", "totals"}},
      {2, true, {"Sideways", "heading", "Second", "sideways", "line"}},
      {3, true, {"Sideways", "heading", "Second", "sideways", "line"}},
  };
  for (const Expect& e : cases) {
    auto page = doc->read_page(e.page);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->width > page->height, e.landscape) << "page " << e.page;
    std::vector<std::string> texts;
    for (const Word& w : page->words) texts.push_back(w.text);
    EXPECT_EQ(texts, e.words) << "page " << e.page;
    for (std::size_t i = 1; i < page->words.size(); ++i) {
      const Word& prev = page->words[i - 1];
      const Word& w = page->words[i];
      EXPECT_GT(w.box.width(), w.box.height()) << w.text;  // horizontal, not stood on end
      // Baselines less than 1 point apart make one line, where a word must start right of the
      // previous one's end. Otherwise it must sit more than 10 points lower, so a page turned the
      // wrong way fails on order even if its words lie level.
      const bool same_line = std::abs(w.baseline - prev.baseline) < 1;
      EXPECT_TRUE(same_line ? w.box.x0 > prev.box.x1 : w.baseline > prev.baseline + 10) << w.text;
    }
  }
}

TEST(PdfDocument, RotatedRealPageMatchesItsUprightTwin) {
  const Page upright = read(kData + "/pdfplumber/pdf/nics-background-checks-2015-11.pdf", 1);
  const Page turned = read(kData + "/pdfplumber/pdf/nics-background-checks-2015-11-rotated.pdf", 1);
  ASSERT_GT(upright.words.size(), 1000u);
  // Must stop the test on a mismatch, as the loop below uses the upright page's indexes on the
  // turned page's words.
  ASSERT_EQ(turned.words.size(), upright.words.size());
  EXPECT_DOUBLE_EQ(turned.width, upright.width);
  EXPECT_DOUBLE_EQ(turned.height, upright.height);
  // Samples every 97th word; with more than 1000 words that is at least 11, spread over the whole
  // page.
  for (std::size_t i = 0; i < upright.words.size(); i += 97) {
    EXPECT_EQ(turned.words[i].text, upright.words[i].text);
    expect_near(turned.words[i].box, upright.words[i].box, 0.5);
  }
  EXPECT_EQ(turned.horizontal_rules.size(), upright.horizontal_rules.size());
  EXPECT_EQ(turned.vertical_rules.size(), upright.vertical_rules.size());
}

TEST(PdfDocument, RealRuledTableGivesItsGrid) {
  // ICDAR eu-001 page 1: a Word-made table with ruled cells and shaded heads.
  const Page page = read(kData + "/icdar2013/pdf/eu-001.pdf", 1);
  EXPECT_NEAR(page.width, 595, 1);
  const Word* title = find_word(page, "E-PRTR");
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->bold);
  EXPECT_NEAR(title->font_size, 14, 0.1);
  EXPECT_GT(page.horizontal_rules.size(), 20u);
  EXPECT_GT(page.vertical_rules.size(), 5u);
  // A rule is a thin box, at most 3 points across and at least 3 along. Shading of a cell is
  // taller than that and would fail here if it were taken for a rule.
  for (const Box& r : page.horizontal_rules) {
    EXPECT_LE(r.height(), 3.0);
    EXPECT_GE(r.width(), 3.0);
  }
  for (const Box& r : page.vertical_rules) {
    EXPECT_LE(r.width(), 3.0);
    EXPECT_GE(r.height(), 3.0);
  }
}

TEST(PdfDocument, OwnerPasswordAloneDoesNotStopReading) {
  // Restrictions on printing and copying, no password to open: a reader opens it.
  const Page page = read(kFixtures + "/pdfjob_owner_only.pdf", 1);
  EXPECT_EQ(page.words.size(), 6u);
}

TEST(PdfDocument, ScannedPageHasImagesAndNoWords) {
  const Page page = read(kData + "/scanned/pdf/health_scan.pdf", 1);
  EXPECT_TRUE(page.has_images);
  // The cover is a share of the page from 0 to 1, so the scan may leave up to a tenth bare.
  EXPECT_GE(page.image_cover, 0.9);
  EXPECT_TRUE(page.words.empty());
}

// Two fonts of one name, regular on page 1 and bold on page 2: each page's
// words take their own font's weight, whether or not the document read the
// other page first, so a page reads the same in whichever document reads it.
TEST(PdfDocument, FontStyleComesFromThePagesOwnFont) {
  const std::string path = kFixtures + "/same_name_fonts.pdf";
  auto in_turn = PdfDocument::open(path);
  auto fresh = PdfDocument::open(path);
  ASSERT_TRUE(in_turn.has_value() && fresh.has_value());
  // Declarators are initialised from left to right, so in_turn has read page 1 before page 2,
  // while fresh reads page 2 alone. If styles were remembered by font name across pages, "Heavy"
  // would come out regular in the first document and bold in the second.
  auto first = in_turn->read_page(1), second = in_turn->read_page(2), alone = fresh->read_page(2);
  ASSERT_TRUE(first.has_value() && second.has_value() && alone.has_value());
  const Word* regular = find_word(*first, "Regular");
  const Word* heavy = find_word(*second, "Heavy");
  const Word* heavy_alone = find_word(*alone, "Heavy");
  ASSERT_TRUE(regular && heavy && heavy_alone);
  EXPECT_FALSE(regular->bold);
  EXPECT_TRUE(heavy_alone->bold);
  EXPECT_TRUE(heavy->bold);
}

// Pages count from 1 and this fixture has one, so 0 and 2 are the nearest numbers on either side.
TEST(PdfDocument, PagesOutsideTheDocumentAreErrors) {
  auto doc = PdfDocument::open(kFixtures + "/pdfjob_ruled.pdf");
  ASSERT_TRUE(doc.has_value());
  EXPECT_FALSE(doc->read_page(0).has_value());
  EXPECT_FALSE(doc->read_page(2).has_value());
}

// Gives each test an empty scratch folder of its own. The process id in its name keeps test
// programs running at the same time apart, and TearDown removes the folder even after a failed
// ASSERT.
class Refusals : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pdfjob-refusals-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of this
    // statement, so the file is complete before its path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // Opening a pipe to read normally blocks until something opens it to write, and nothing here
  // does. A PdfDocument::open that did so would hang the test rather than fail it.
  std::string fifo() {
    const std::string p = (dir_ / "pipe.pdf").string();
    ::mkfifo(p.c_str(), 0600);
    return p;
  }
  // Keeps the front of the file, rounded down to whole bytes, so the PDF header survives. Each
  // call overwrites the same truncated.pdf.
  std::string truncated_copy(const std::string& source, double share) {
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return write("truncated.pdf", bytes.substr(0, static_cast<std::size_t>(bytes.size() * share)));
  }
  fs::path dir_;
};

TEST_F(Refusals, EachKindSaysWhatIsWrong) {
  struct Case {
    std::string path;
    OpenFailure kind;
    std::string phrase;
  };
  // The kinds part at the header: without one a file is not_pdf, while a bare header with nothing
  // behind it is damaged. All files are made before the loop starts, so each needs its own name.
  const Case cases[] = {
      {write("notes.pdf", "Minutes of the meeting\nnot a PDF at all\n"), OpenFailure::not_pdf, "not a PDF"},
      {write("empty.pdf", ""), OpenFailure::not_pdf, "not a PDF"},
      {write("header-only.pdf", "%PDF-1.4\n%%EOF\n"), OpenFailure::damaged, "damaged"},
      {kFixtures + "/pdfjob_encrypted.pdf", OpenFailure::encrypted,
       "This PDF is protected by a password; Pallix cannot open it. Nothing was written for it."},
      {kFixtures + "/pdfjob_no_pages.pdf", OpenFailure::no_pages, "no pages"},
      {(dir_ / "missing.pdf").string(), OpenFailure::unreadable, "cannot read"},
      {dir_.string(), OpenFailure::unreadable, "cannot read"},
      {fifo(), OpenFailure::unreadable, "cannot read"},  // must not wait for a writer
  };
  for (const Case& c : cases) {
    auto doc = PdfDocument::open(c.path);
    ASSERT_FALSE(doc.has_value()) << c.path;
    EXPECT_EQ(doc.error().kind, c.kind) << c.path;
    EXPECT_NE(doc.error().message.find(c.phrase), std::string::npos) << doc.error().message;
    EXPECT_NE(doc.error().message.find("Nothing was written"), std::string::npos) << doc.error().message;
  }
}

TEST_F(Refusals, TruncatedPdfIsRefusedOrReadWithoutCrashing) {
  // Cut in the middle: poppler may rebuild what is left. Either answer is
  // acceptable; reading every page of whatever opens must not fail.
  for (double share : {0.1, 0.5, 0.9}) {
    auto doc = PdfDocument::open(truncated_copy(kData + "/icdar2013/pdf/eu-004.pdf", share));
    if (!doc) {
      // With its header still in place a cut file must not be called not_pdf or unreadable.
      EXPECT_TRUE(doc.error().kind == OpenFailure::damaged || doc.error().kind == OpenFailure::no_pages)
          << doc.error().message;
      continue;
    }
    // Results are dropped because an error for a single page is acceptable; only a crash or a hang
    // would show here.
    for (int p = 1; p <= doc->page_count(); ++p) (void)doc->read_page(p);
  }
}

}  // namespace
}  // namespace pallix::engine
