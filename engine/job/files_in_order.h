// A batch's files converted on a pool of workers, their outcomes handed back
// in name order, each as soon as it and every file before it are done.
#pragma once

#include <functional>
#include <vector>

#include "job/file_outcome.h"
#include "job/read_pages.h"
#include "job/work_pool.h"

namespace pallix::engine {

struct FileBatch {
  int files = 0;
  int workers = 1;
  // Which files to start first: the longest work should not be left to the
  // end, when the other workers have run out. Empty: name order.
  std::vector<int> start_order;
  // Converts file `index` on a worker; the pool is there for its pages.
  std::function<FileOutcome(int index, const PageProgress& progress, WorkPool& pool)> convert;
  // On the calling thread: how far the earliest file not yet handed back has
  // come (0 of 0 when it is waited for before its first page).
  std::function<void(int index, int done, int pages)> progress;
  // On the calling thread, in index order.
  std::function<void(int index, FileOutcome outcome)> done;
};

// Memory stays bounded by the workers, not the batch: a file is started only
// when fewer than `workers` started files wait to be handed back, or when it
// is the next to be handed back.
void convert_in_order(const FileBatch& batch);

}  // namespace pallix::engine
