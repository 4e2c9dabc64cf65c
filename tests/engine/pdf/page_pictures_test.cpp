#include "pdf/page_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/pdf_document.h"

namespace pallix::engine {
namespace {

const std::string kPictures = std::string(PALLIX_TEST_FIXTURES) + "/pictures.pdf";

void expect_near(const Box& got, const Box& want) {
  EXPECT_NEAR(got.x0, want.x0, 0.5);
  EXPECT_NEAR(got.y0, want.y0, 0.5);
  EXPECT_NEAR(got.x1, want.x1, 0.5);
  EXPECT_NEAR(got.y1, want.y1, 0.5);
}

// pictures_make.py: a JPEG, a Flate picture and a see-through one on an
// upright page, a dot and a background left out, and a JPEG on a page turned
// a quarter.
TEST(PagePictures, JpegStaysJpegOthersBecomePngPlacedAsThePageWords) {
  auto pdf = PdfDocument::open(kPictures);
  ASSERT_TRUE(pdf.has_value());
  std::vector<Page> pages;
  std::vector<Transform> to_pdf;
  for (int n = 1; n <= pdf->page_count(); ++n) {
    auto page = pdf->read_page(n);
    ASSERT_TRUE(page.has_value());
    to_pdf.push_back(page->to_pdf);
    pages.push_back(std::move(*page));
  }
  const std::vector<PagePicture> pictures = read_page_pictures(kPictures, to_pdf);
  ASSERT_EQ(pictures.size(), 4u);

  EXPECT_EQ(pictures[0].page, 1);
  EXPECT_EQ(pictures[0].format, PictureFormat::jpeg);
  EXPECT_EQ(pictures[0].bytes.substr(0, 2), "\xFF\xD8");
  expect_near(pictures[0].box, {72, 100, 216, 172});

  EXPECT_EQ(pictures[1].format, PictureFormat::png);
  EXPECT_EQ(pictures[1].bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  expect_near(pictures[1].box, {300, 100, 400, 150});

  // See-through: a PNG with an alpha channel (colour type 6).
  EXPECT_EQ(pictures[2].format, PictureFormat::png);
  ASSERT_GT(pictures[2].bytes.size(), 25u);
  EXPECT_EQ(pictures[2].bytes[25], '\x06');
  expect_near(pictures[2].box, {300, 200, 360, 260});

  // On the turned page the picture stands where the page's words say it does.
  EXPECT_EQ(pictures[3].page, 2);
  const auto word = std::ranges::find_if(pages[1].words, [](const Word& w) { return w.text == "inside"; });
  ASSERT_NE(word, pages[1].words.end());
  const Box& box = pictures[3].box;
  EXPECT_GT(word->box.cx(), box.x0);
  EXPECT_LT(word->box.cx(), box.x1);
  EXPECT_GT(word->box.cy(), box.y0);
  EXPECT_LT(word->box.cy(), box.y1);
  EXPECT_NEAR(box.width() * box.height(), 200.0 * 100.0, 1.0);
}

TEST(PagePictures, AnUnreadableFileGivesNone) {
  EXPECT_TRUE(read_page_pictures("/nonexistent/file.pdf", {Transform{}}).empty());
}

}  // namespace
}  // namespace pallix::engine
