// A long file's pages read ahead on the worker pool come out as reading them
// in turn from the file's own document gives them, in page order, whether the
// pool's runs can open the file or not.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "job/pages_ahead.h"
#include "job/work_pool.h"
#include "pdf/pdf_document.h"
#include "scratch_dir.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;

const std::string kData = PALLIX_SHARED_DATA;
const std::string kFixtures = PALLIX_TEST_FIXTURES;

// What a page read gave, as text to compare: its size, every word with its
// box, and its rules.
std::string summary(const std::expected<Page, PageError>& page) {
  if (!page) return "error: " + page.error().message;
  std::string out = std::to_string(page->number) + " " + std::to_string(page->width) + "x" +
                    std::to_string(page->height) + (page->has_images ? " images" : "");
  for (const Word& w : page->words)
    out += " " + w.text + "@" + std::to_string(w.box.x0) + "," + std::to_string(w.box.y0);
  out += " rules " + std::to_string(page->horizontal_rules.size()) + "/" +
         std::to_string(page->vertical_rules.size());
  return out;
}

TEST(PagesAhead, PagesReadOnThePoolComeOutAsReadInTurn) {
  ScratchDir dir;
  const std::string statement = kData + "/realstatements/de_gutschrift.pdf", scans = kFixtures + "/pool_three_scans.pdf";
  const std::string path = dir / "long.pdf";
  const std::string join = "qpdf --empty --pages '" + statement + "' '" + scans + "' '" + statement + "' '" + statement +
                           "' '" + scans + "' -- '" + path + "'";
  ASSERT_EQ(std::system(join.c_str()), 0);
  auto pdf = PdfDocument::open(path);
  ASSERT_TRUE(pdf.has_value());
  const int pages = pdf->page_count();
  ASSERT_EQ(pages, 12);
  std::vector<std::string> in_turn;
  for (int n = 1; n <= pages; ++n) in_turn.push_back(summary(pdf->read_page(n)));

  // A run that cannot open its own document is read from the file's.
  for (const std::string& input : {path, dir / "gone.pdf"}) {
    SCOPED_TRACE(input);
    WorkPool pool(3);
    PagesAhead ahead(*pdf, input, &pool, pages);
    std::vector<std::string> read{summary(ahead.page(1))};
    // Once a task queued behind the runs has run, every run has been taken by
    // the pool rather than by this thread.
    std::atomic<bool> passed{false};
    pool.post_read_ahead([&passed] { passed = true; });
    pool.help_until([&passed] { return passed.load(); });
    for (int n = 2; n <= pages; ++n) read.push_back(summary(ahead.page(n)));
    EXPECT_EQ(read, in_turn);
  }
}

}  // namespace
}  // namespace pallix::engine
