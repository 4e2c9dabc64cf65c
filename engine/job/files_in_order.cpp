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

  std::vector<int> order = batch.start_order;
  if (order.empty())
    for (int index = 0; index < batch.files; ++index) order.push_back(index);
  std::vector<bool> begun(slots.size(), false);
  std::size_t next = 0;
  int waiting = 0;  // started and not yet handed back
  auto begin = [&](int index) {
    begun[static_cast<std::size_t>(index)] = true;
    ++waiting;
    start(index);
  };
  auto start_more = [&] {
    for (; next < order.size() && waiting < pool.workers(); ++next)
      if (order[next] >= 0 && order[next] < batch.files && !begun[static_cast<std::size_t>(order[next])])
        begin(order[next]);
  };

  start_more();
  for (int index = 0; index < batch.files; ++index) {
    FileSlot& slot = slots[static_cast<std::size_t>(index)];
    // Files started out of name order may fill every place while the one to
    // be handed back next has not begun; it goes ahead of the bound.
    if (!begun[static_cast<std::size_t>(index)]) begin(index);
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
    --waiting;
    start_more();
  }
}

}  // namespace pallix::engine
