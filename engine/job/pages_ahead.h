// A file's pages handed out in page order, read ahead on the batch's worker
// pool a run of pages at a time while the file's own thread lays out the ones
// already in: a long text PDF no longer reads on one core while others idle.
#pragma once

#include <deque>
#include <expected>
#include <memory>
#include <string>

#include "job/work_pool.h"
#include "model/page.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {

class PagesAhead {
 public:
  // Without a pool, or with a pool of one, every page is read from `pdf` in
  // turn. With one, later runs are offered to the pool, each to be read from
  // a document of its own opened from `input` (a poppler document serves one
  // thread); a run no worker has taken by the time its pages are wanted is
  // read from `pdf` after all, so a busy pool costs no extra opening.
  PagesAhead(const PdfDocument& pdf, std::string input, WorkPool* pool, int pages);
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

  // Page `number`; asked for 1, 2, 3 … in order, each once. A page comes out
  // as reading it from `pdf` would have given it.
  std::expected<Page, PageError> page(int number);

  struct Run;

 private:
  void post_runs_up_to(int last_page);

  const PdfDocument& pdf_;
  std::string input_;
  WorkPool* pool_;
  int pages_;
  int run_pages_ = 0;  // 0: every page from `pdf_`
  int next_posted_ = 0;
  std::deque<std::shared_ptr<Run>> runs_;
};

}  // namespace pallix::engine
