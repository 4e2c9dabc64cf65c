// A fixed set of worker threads shared by a whole batch: files are converted on
// it, and the pages of those files that must be read from their pictures are
// recognised on it too, ahead of any file not yet started, so a file waiting
// for its pages gets them from every idle core.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pallix::engine {

class WorkPool {
 public:
  using Task = std::function<void()>;

  // `workers` threads, at least one.
  explicit WorkPool(int workers);
  // Runs what is already queued, then joins the workers.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int workers() const { return static_cast<int>(threads_.size()); }

  // A whole file; taken only when no page waits.
  void post_file(Task task);
  // One page of a file already under way, which waits for it in help_until.
  void post_page(Task task);

  // Runs queued pages on the calling thread until `done` holds, so a file
  // that waits for its pages never idles a core; `done` is asked under the
  // pool's lock after every task that ends, so it may read what they wrote.
  void help_until(const std::function<bool()>& done);

  // The default size: one worker per core the system reports.
  static int cores();

 private:
  void work();
  // Under the lock: the next task, pages first; empty when there is none.
  Task take(bool pages_only);
  void run(Task& task);

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Task> pages_;
  std::deque<Task> files_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pallix::engine
