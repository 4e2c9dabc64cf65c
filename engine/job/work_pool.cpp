/*
 * Runs queued tasks on a fixed set of threads that share three queues, one mutex and one condition
 * variable. Posting pushes a task under the lock and wakes the waiters; a worker or a waiting
 * caller takes one, runs it unlocked and announces its end.
 */
#include "job/work_pool.h"

#include <algorithm>
#include <utility>

namespace pallix::engine {

WorkPool::WorkPool(int workers) {
  const int count = std::max(1, workers);
  threads_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int WorkPool::cores() {
  // Zero means the system would not say; one worker is then the safe answer.
  return std::max(1u, std::thread::hardware_concurrency());
}

void WorkPool::post_file(Task task) {
  {
    std::lock_guard guard(lock_);
    files_.push_back(std::move(task));
  }
  // Idle workers and help_until callers wait on the same condition, and a helper cannot take a
  // file, so waking just one could wake the wrong thread.
  changed_.notify_all();
}

void WorkPool::post_page(Task task) {
  {
    std::lock_guard guard(lock_);
    pages_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void WorkPool::post_read_ahead(Task task) {
  {
    std::lock_guard guard(lock_);
    read_ahead_.push_back(std::move(task));
  }
  changed_.notify_all();
}

WorkPool::Task WorkPool::take(bool pages_only) {
  // With pages_only set and no page work queued, this picks the empty pages_, so the caller gets
  // an empty task even if files wait.
  std::deque<Task>& queue = !pages_.empty()        ? pages_
                            : !read_ahead_.empty() ? read_ahead_
                            : pages_only           ? pages_
                                                   : files_;
  if (queue.empty()) return {};
  Task task = std::move(queue.front());
  queue.pop_front();
  return task;
}

// Every ending is announced, under the lock, so a waiter in help_until sees
// what the task wrote when it wakes.
void WorkPool::run(Task& task) {
  task();
  { std::lock_guard guard(lock_); }
  changed_.notify_all();
}

void WorkPool::work() {
  std::unique_lock guard(lock_);
  for (;;) {
    Task task = take(false);
    if (!task) {
      if (stopping_) return;
      changed_.wait(guard);
      continue;
    }
    // Released while the task runs, since run() takes this same non-recursive mutex and tasks may
    // post more work.
    guard.unlock();
    run(task);
    guard.lock();
  }
}

void WorkPool::help_until(const std::function<bool()>& done) {
  std::unique_lock guard(lock_);
  while (!done()) {
    Task task = take(true);
    if (!task) {
      changed_.wait(guard);
      continue;
    }
    guard.unlock();
    run(task);
    guard.lock();
  }
}

}  // namespace pallix::engine
