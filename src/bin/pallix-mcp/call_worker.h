// Works through tool calls, and the messages that came after one, in order and
// one at a time on a thread of its own, so the loop keeps reading while a call
// runs the engine. Only "tools/call" uses the host, so the host is used from
// this thread only.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "protocol/host.h"
#include "protocol/incoming.h"
#include "reply_writer.h"

namespace pallix::mcp {

class CancelSignal;

class CallWorker {
 public:
  CallWorker(const protocol::Host& host, ReplyWriter& out);
  // Waits for the work already handed over, as finish() does.
  ~CallWorker();
  CallWorker(const CallWorker&) = delete;
  CallWorker& operator=(const CallWorker&) = delete;

  // Queues `line`, read by the loop as `message`, behind everything before it.
  void submit(std::string line, protocol::Incoming message);
  // Cancels the tool call with this id: the running one is stopped, a waiting
  // one is answered as cancelled without being started. An id that names no
  // such call is ignored, as the protocol asks.
  void cancel(const json::Value& id);
  // Whether anything is being answered or waits to be.
  bool busy() const;
  // Answers everything queued, then lets the thread end.
  void finish();
  // Stops the running call, drops what waits, then lets the thread end: for
  // when nobody can read the answers any more.
  void abandon();

 private:
  struct Job {
    std::string line;
    protocol::Incoming message;
    bool cancelled = false;
  };
  void work();
  void answer(const Job& job, const CancelSignal& cancel);

  const protocol::Host& host_;
  ReplyWriter& out_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  const Job* running_ = nullptr;            // the job being answered, guarded by mutex_
  CancelSignal* running_cancel_ = nullptr;  // the running job's, guarded by mutex_
  bool closing_ = false;
  std::thread thread_;  // last, so it starts after everything it uses
};

}  // namespace pallix::mcp
