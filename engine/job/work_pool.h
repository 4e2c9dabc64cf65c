// A fixed set of worker threads shared by a whole batch: files are converted on
// it, and the pages of those files that must be read from their pictures are
// recognised on it too, ahead of any file not yet started, so a file waiting
// for its pages gets them from every idle core; a long file's text pages are
// read ahead on it as well.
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
  // Pages a file under way reads ahead: taken after every waiting page, which
  // is a picture to recognise and takes far longer, and before any new file.
  void post_read_ahead(Task task);

  // Runs queued pages on the calling thread until `done` holds, so a file
  // that waits for its pages never idles a core; `done` is asked under the
  // pool's lock after every task that ends, so it may read what they wrote.
  void help_until(const std::function<bool()>& done);

  // The default size: one worker per core the system reports.
  static int cores();

 private:
  void work();
  // Under the lock: the next task, pages first, then pages read ahead, then
  // (unless `pages_only`) files; empty when there is none.
  Task take(bool pages_only);
  void run(Task& task);

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Task> pages_;
  std::deque<Task> read_ahead_;
  std::deque<Task> files_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pallix::engine
