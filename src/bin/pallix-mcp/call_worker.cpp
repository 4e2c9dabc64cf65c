/*
 * Passes messages from the submitting thread to one worker thread through a queue. The mutex
 * covers the queue, the closing flag and the pointers to the running job, but is not held while a
 * job is answered, so submit and cancel need not wait for the engine.
 */
#include "call_worker.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cancel_signal.h"
#include "protocol/handle.h"
#include "protocol/progress_notices.h"
#include "protocol/replies.h"
#include "protocol/tool_call.h"

namespace pallix::mcp {

CallWorker::CallWorker(const protocol::Host& host, ReplyWriter& out)
    : host_(host), out_(out), thread_([this] { work(); }) {}

CallWorker::~CallWorker() { finish(); }

void CallWorker::submit(std::string line, protocol::Incoming message) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(Job{std::move(line), std::move(message)});
  }
  changed_.notify_all();
}

void CallWorker::cancel(const json::Value& id) {
  const std::lock_guard lock(mutex_);
  // The pointers lead to locals of work(), which clears them under this same mutex before those
  // locals go away.
  if (running_ && running_->message.is_call && running_->message.id == id) {
    running_cancel_->fire();
    return;
  }
  // Jobs already cancelled are passed over, so a repeated cancel reaches the next waiting call
  // with the same id, if there is one.
  const auto waiting = std::ranges::find_if(
      waiting_, [&](const Job& job) { return job.message.is_call && job.message.id == id && !job.cancelled; });
  if (waiting != waiting_.end()) waiting->cancelled = true;
}

bool CallWorker::busy() const {
  const std::lock_guard lock(mutex_);
  return running_ || !waiting_.empty();
}

void CallWorker::finish() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  // The test lets finish() run twice, as when the destructor follows abandon().
  if (thread_.joinable()) thread_.join();
}

void CallWorker::abandon() {
  {
    const std::lock_guard lock(mutex_);
    // Must come before finish(), which would otherwise have everything queued answered.
    waiting_.clear();
    if (running_ && running_->message.is_call) running_cancel_->fire();
  }
  finish();
}

void CallWorker::work() {
  for (;;) {
    Job job;
    CancelSignal cancel;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return closing_ || !waiting_.empty(); });
      // Closing alone does not end the thread: it leaves only once the queue is empty too.
      if (waiting_.empty()) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
      running_ = &job;
      running_cancel_ = &cancel;
    }
    // Nobody reads answers once standard output has failed, so nothing more is started.
    if (!out_.failed()) answer(job, cancel);
    const std::lock_guard lock(mutex_);
    running_ = nullptr;
    running_cancel_ = nullptr;
  }
}

void CallWorker::answer(const Job& job, const CancelSignal& cancel) {
  if (job.cancelled) {
    // A call cancelled while waiting still gets a reply under its id.
    out_.write_line(json::write_compact(protocol::ok_reply(job.message.id, protocol::cancelled_before_start())));
    return;
  }
  protocol::CallContext context;
  context.cancel_fd = cancel.fd();
  std::optional<protocol::ProgressNotices> notices;
  // Notices are sent only for a call that brought a token; `notices` outlives the handler that
  // refers to it.
  if (job.message.progress_token) notices.emplace(*job.message.progress_token);
  if (notices) {
    context.progress = [&](const protocol::EngineProgress& report) {
      if (auto notice = notices->notice_for(report)) out_.write_line(*notice);
    };
  }
  if (auto reply = protocol::handle(job.line, host_, context)) out_.write_line(*reply);
}

}  // namespace pallix::mcp
