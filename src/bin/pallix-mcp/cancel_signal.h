// A one-shot signal that a call was cancelled, in a form the engine runner can
// wait on beside the engine's pipes: a descriptor that becomes readable once
// fired and stays so.
#pragma once

namespace pallix::mcp {

class CancelSignal {
 public:
  CancelSignal();
  ~CancelSignal();
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  // Safe from any thread, any number of times.
  void fire();
  // -1 when no descriptor could be made; such a call simply cannot be cancelled.
  int fd() const { return read_fd_; }

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

}  // namespace pallix::mcp
