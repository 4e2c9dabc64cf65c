// The batch's worker pool: files handed back in name order however they
// finish, no more files started than workers ahead of the last one handed
// back, and a file's picture pages read on the pool giving what reading them
// in turn gives.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "job/files_in_order.h"
#include "job/read_pages.h"
#include "job/work_pool.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {
namespace {

const std::string kThreeScans = std::string(PALLIX_TEST_FIXTURES) + "/pool_three_scans.pdf";

// Lets a test hold one task until others have got somewhere.
class Gate {
 public:
  void count_up() {
    {
      std::lock_guard guard(lock_);
      ++count_;
    }
    changed_.notify_all();
  }
  void wait_for(int count) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] { return count_ >= count; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int count_ = 0;
};

TEST(FilesInOrder, HandedBackInOrderWithNoMoreThanTheWorkersAhead) {
  constexpr int kWorkers = 3, kFiles = 8;
  Gate later_files_done;
  std::atomic<int> handed_back{0};
  std::atomic<int> started_too_early{0};
  std::vector<int> order, progress_files;
  convert_in_order(FileBatch{
      .files = kFiles,
      .workers = kWorkers,
      .convert =
          [&](int index, const PageProgress& progress, WorkPool&) {
            if (index >= handed_back.load() + kWorkers) ++started_too_early;
            // The first file finishes last of those started with it.
            if (index == 0) later_files_done.wait_for(kWorkers - 1);
            progress(1, 1);
            if (index > 0) later_files_done.count_up();
            FileOutcome outcome;
            outcome.input = std::to_string(index);
            return outcome;
          },
      .progress = [&](int index, int, int) { progress_files.push_back(index); },
      .done =
          [&](int index, FileOutcome outcome) {
            EXPECT_EQ(outcome.input, std::to_string(index));
            order.push_back(index);
            ++handed_back;
          },
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(started_too_early.load(), 0);
  EXPECT_TRUE(std::ranges::is_sorted(progress_files)) << "progress went back to an earlier file";
}

// Started in another order (largest first), the files are still handed back
// in name order; the next to be handed back goes ahead of the bound, so the
// started files never wait on one that cannot start.
TEST(FilesInOrder, StartOrderChangesOnlyWhenFilesBegin) {
  // One worker runs files in the order they are started.
  constexpr int kWorkers = 1, kFiles = 6;
  std::mutex lock;
  std::vector<int> began, order;
  int handed_back = 0, most_ahead = 0;
  convert_in_order(FileBatch{
      .files = kFiles,
      .workers = kWorkers,
      .start_order = {5, 4, 3, 2, 1, 0},
      .convert =
          [&](int index, const PageProgress&, WorkPool&) {
            std::lock_guard guard(lock);
            began.push_back(index);
            most_ahead = std::max(most_ahead, static_cast<int>(began.size()) - handed_back);
            FileOutcome outcome;
            outcome.input = std::to_string(index);
            return outcome;
          },
      .done =
          [&](int index, FileOutcome outcome) {
            EXPECT_EQ(outcome.input, std::to_string(index));
            std::lock_guard guard(lock);
            order.push_back(index);
            ++handed_back;
          },
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The first asked for starts first; the one to be handed back next goes
  // ahead of the bound rather than wait behind it.
  EXPECT_EQ(began, (std::vector<int>{5, 0, 1, 2, 3, 4}));
  EXPECT_LE(most_ahead, kWorkers + 1);
}

// A picture page takes longest, so it goes first; a file's pages read ahead
// go before a file not yet started, which would only add to the work waiting.
TEST(WorkPool, PicturePagesThenPagesReadAheadThenFiles) {
  std::mutex lock;
  std::vector<std::string> order;
  Gate started, release;
  {
    WorkPool pool(1);
    pool.post_page([&] {
      started.count_up();
      release.wait_for(1);
    });
    started.wait_for(1);  // the one worker is busy until released
    auto note = [&](std::string what) {
      return [&, what] {
        std::lock_guard guard(lock);
        order.push_back(what);
      };
    };
    pool.post_file(note("file"));
    pool.post_read_ahead(note("read ahead 1"));
    pool.post_page(note("picture"));
    pool.post_read_ahead(note("read ahead 2"));
    release.count_up();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"picture", "read ahead 1", "read ahead 2", "file"}));
}

// How the stand-in recognition answers each page.
enum class Pictures { read, second_fails, unavailable };

struct PageRun {
  FileOutcome outcome;
  ImageNotes images;
  std::vector<std::string> table_titles;
  std::vector<int> progress;
};

PageRun read_three_scans(Pictures pictures, WorkPool* pool) {
  Gate third_read;
  Stages stages;
  stages.read_image_page = [&](const PdfDocument&,
                               const Page& page) -> std::expected<PictureWords, ImageReadingError> {
    // With a pool the first page is recognised last, so its words come in out of order.
    if (pool && page.number == 1) third_read.wait_for(1);
    std::expected<PictureWords, ImageReadingError> words;
    if (pictures == Pictures::unavailable) {
      words = std::unexpected(ImageReadingError{true, "no library"});
    } else if (pictures == Pictures::second_fails && page.number == 2) {
      words = std::unexpected(ImageReadingError{false, "cannot draw"});
    } else {
      Word word;
      word.text = "page" + std::to_string(page.number);
      words = PictureWords{{word}};
    }
    if (page.number == 3) third_read.count_up();
    return words;
  };
  stages.find_tables = [](const Page& page) {
    PageLayout layout;
    Table t;
    t.page = page.number;
    t.title = page.words.empty() ? "none" : page.words.front().text;
    layout.tables.push_back(t);
    return layout;
  };
  auto pdf = PdfDocument::open(kThreeScans);
  EXPECT_TRUE(pdf.has_value());
  PageRun run;
  ConvertedDocument doc;
  doc.pages = pdf ? pdf->page_count() : 0;
  doc.page_to_pdf.resize(static_cast<std::size_t>(doc.pages));
  if (pdf)
    read_pages(
        *pdf, stages, PageRecognition{pool, kThreeScans}, [&](int done, int) { run.progress.push_back(done); },
        run.outcome, doc, run.images);
  for (const Table& t : doc.tables) run.table_titles.push_back(t.title);
  return run;
}

TEST(PagesOnThePool, SameAnswerAsReadingInTurn) {
  const Pictures cases[] = {Pictures::read, Pictures::second_fails, Pictures::unavailable};
  for (const Pictures pictures : cases) {
    SCOPED_TRACE(static_cast<int>(pictures));
    const PageRun in_turn = read_three_scans(pictures, nullptr);
    WorkPool pool(3);
    const PageRun pooled = read_three_scans(pictures, &pool);
    EXPECT_EQ(pooled.table_titles, in_turn.table_titles);
    EXPECT_EQ(pooled.outcome.pages_recognised, in_turn.outcome.pages_recognised);
    EXPECT_EQ(pooled.outcome.pages_without_text, in_turn.outcome.pages_without_text);
    EXPECT_EQ(pooled.images.unavailable, in_turn.images.unavailable);
    EXPECT_EQ(pooled.images.failed, in_turn.images.failed);
    EXPECT_EQ(pooled.progress, (std::vector<int>{1, 2, 3}));
  }
  // What reading in turn gives, so the comparison above compares something.
  EXPECT_EQ(read_three_scans(Pictures::read, nullptr).table_titles,
            (std::vector<std::string>{"page1", "page2", "page3"}));
  const PageRun failing = read_three_scans(Pictures::second_fails, nullptr);
  EXPECT_EQ(failing.table_titles, (std::vector<std::string>{"page1", "none", "page3"}));
  EXPECT_EQ(failing.outcome.pages_without_text, (std::vector<int>{2}));
  EXPECT_EQ(read_three_scans(Pictures::unavailable, nullptr).outcome.pages_without_text, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace pallix::engine
