#include "job/pages_ahead.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>
#include <vector>

namespace pallix::engine {

// Pages a run holds at least: each run opens the file anew, which for a large
// PDF costs about what reading one of its pages does.
constexpr int kLeastRunPages = 4;

struct PagesAhead::Run {
  int first = 0;
  std::vector<std::expected<Page, PageError>> pages;
  // Whoever sets this first reads the run: a worker, or the file's own thread.
  std::atomic<bool> taken{false};
  // False when the run's own document could not be had; its pages are then
  // read from the file's document, as they would have been without a pool.
  bool read = false;
  std::atomic<bool> ready{false};
};

namespace {

void read_run(const std::string& input, PagesAhead::Run& run, int count) {
  // Whatever goes wrong leaves the run unread, for the file's thread to read.
  try {
    auto own = PdfDocument::open(input);
    if (!own) return;
    run.pages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) run.pages.push_back(own->read_page(run.first + i));
    run.read = true;
  } catch (...) {
    run.pages.clear();
  }
}

// Pages read but not yet laid out stay within this many per worker, so memory
// follows the number of workers, not the length of the file.
constexpr int kPagesAheadPerWorker = 2;

}  // namespace

PagesAhead::PagesAhead(const PdfDocument& pdf, std::string input, WorkPool* pool, int pages)
    : pdf_(pdf), input_(std::move(input)), pool_(pool), pages_(pages) {
  if (!pool_ || pool_->workers() < 2) return;
  // As many runs as workers, but never runs so short that opening costs more than reading.
  const int workers = pool_->workers();
  const int run = std::max(kLeastRunPages, (pages + workers - 1) / workers);
  if (pages <= run) return;
  run_pages_ = run;
  next_posted_ = run + 1;
}

void PagesAhead::post_runs_up_to(int last_page) {
  while (next_posted_ <= std::min(last_page, pages_)) {
    auto run = std::make_shared<Run>();
    run->first = next_posted_;
    const int count = std::min(run_pages_, pages_ - next_posted_ + 1);
    // The task holds nothing of this object: a file that ends early leaves
    // behind only runs that read on into their own results.
    pool_->post_read_ahead([run, input = input_, count] {
      if (run->taken.exchange(true)) return;
      read_run(input, *run, count);
      run->ready.store(true);
    });
    runs_.push_back(std::move(run));
    next_posted_ += count;
  }
}

std::expected<Page, PageError> PagesAhead::page(int number) {
  if (run_pages_ == 0) return pdf_.read_page(number);
  post_runs_up_to(number + std::max(run_pages_, kPagesAheadPerWorker * pool_->workers()));
  while (!runs_.empty() && runs_.front()->first + run_pages_ <= number) runs_.pop_front();
  if (runs_.empty() || runs_.front()->first > number) return pdf_.read_page(number);
  Run& run = *runs_.front();
  if (!run.taken.exchange(true)) run.ready.store(true);  // unread: `run.read` stays false
  pool_->help_until([&run] { return run.ready.load(); });
  if (!run.read) return pdf_.read_page(number);
  return std::move(run.pages[static_cast<std::size_t>(number - run.first)]);
}

}  // namespace pallix::engine
