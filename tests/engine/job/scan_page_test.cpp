// Which pages are read from their picture: scans, including scans with a thin
// text layer stamped over them, but not searchable scans or text pages with a photo.
#include <gtest/gtest.h>

#include <string>

#include "job/scan_page.h"

namespace pallix::engine {
namespace {

// A letter page with `words` words of 10pt type, each 40pt wide, and images
// covering `cover` of it.
Page page_with(bool has_images, double cover, int words, double word_width = 40) {
  Page page;
  page.number = 1;
  page.width = 612;
  page.height = 792;
  page.has_images = has_images;
  page.image_cover = cover;
  for (int i = 0; i < words; ++i) {
    const double x = 36 + (i % 10) * 55, y = 36 + (i / 10) * 14;
    page.words.push_back({"w" + std::to_string(i), {x, y, x + word_width, y + 10}, y + 8, 10});
  }
  return page;
}

TEST(ReadsAsScan, DecidesFromImageCoverAndTheTextLayer) {
  struct Case {
    const char* what;
    Page page;
    bool scan;
  };
  const Case cases[] = {
      {"text page without images", page_with(false, 0, 200), false},
      {"blank page", page_with(false, 0, 0), false},
      {"full-page image, no words", page_with(true, 1.0, 0), true},
      {"small picture, no words: nothing else to read", page_with(true, 0.1, 0), true},
      {"full-page image and a page number, stamp and date", page_with(true, 0.98, 3), true},
      {"full-page image and a dozen footer words", page_with(true, 0.9, 12), true},
      {"full-page image and a long footer in tiny type", page_with(true, 0.9, 30, 12), true},
      {"searchable scan: hidden text layer over the picture", page_with(true, 1.0, 200), false},
      {"a scanned page of a short table with its text layer", page_with(true, 1.0, 40), false},
      {"small photo and a caption", page_with(true, 0.2, 5), false},
      {"photo just under half the page and a caption", page_with(true, 0.45, 8), false},
      {"big photo with a real amount of text", page_with(true, 0.6, 80), false},
  };
  for (const Case& c : cases) EXPECT_EQ(reads_as_scan(c.page), c.scan) << c.what;
}

}  // namespace
}  // namespace pallix::engine
