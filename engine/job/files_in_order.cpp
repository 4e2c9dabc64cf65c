#include "job/files_in_order.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace pallix::engine {
namespace {

// One file's state as its worker reports it to the thread handing outcomes back.
struct FileSlot {
  std::optional<FileOutcome> outcome;
  int done = 0;
  int pages = 0;
  bool progressed = false;  // pages done since the last look
};

}  // namespace

void convert_in_order(const FileBatch& batch) {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<FileSlot> slots(static_cast<std::size_t>(std::max(0, batch.files)));
  // Declared after what its tasks use, so it is joined before they go.
  WorkPool pool(batch.workers);

  auto start = [&](int index) {
    pool.post_file([&, index] {
      FileSlot& slot = slots[static_cast<std::size_t>(index)];
      const PageProgress progress = [&](int done, int pages) {
        {
          std::lock_guard guard(lock);
          slot.done = done;
          slot.pages = pages;
          slot.progressed = true;
        }
        changed.notify_all();
      };
      FileOutcome outcome = batch.convert(index, progress, pool);
      {
        std::lock_guard guard(lock);
        slot.outcome = std::move(outcome);
      }
      changed.notify_all();
    });
  };

  int started = 0;
  for (; started < std::min(batch.files, pool.workers()); ++started) start(started);
  for (int index = 0; index < batch.files; ++index) {
    FileSlot& slot = slots[static_cast<std::size_t>(index)];
    if (batch.progress) batch.progress(index, 0, 0);
    std::unique_lock guard(lock);
    for (;;) {
      changed.wait(guard, [&] { return slot.outcome || slot.progressed; });
      if (!slot.progressed) break;
      slot.progressed = false;
      const int done = slot.done, pages = slot.pages;
      guard.unlock();
      if (batch.progress) batch.progress(index, done, pages);
      guard.lock();
    }
    FileOutcome outcome = std::move(*slot.outcome);
    slot.outcome.reset();
    guard.unlock();
    if (batch.done) batch.done(index, std::move(outcome));
    if (started < batch.files) start(started++);
  }
}

}  // namespace pallix::engine
