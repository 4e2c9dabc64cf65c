#include "ocr/figure_readers.h"

namespace pallix::engine {

FigureReaders::Lease::~Lease() {
  if (owner_ && reader_) owner_->give_back(std::move(*reader_));
}

std::expected<FigureReaders::Lease, std::string> FigureReaders::borrow() {
  {
    std::lock_guard lock(mutex_);
    if (failure_) return std::unexpected(*failure_);
    if (!idle_.empty()) {
      FigureReader reader = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(reader));
    }
  }
  // Loaded outside the lock: a model load should not hold up a page that
  // only gives its reader back.
  auto made = FigureReader::open();
  if (!made) {
    std::lock_guard lock(mutex_);
    failure_ = made.error();
    return std::unexpected(made.error());
  }
  return Lease(*this, std::move(*made));
}

void FigureReaders::give_back(FigureReader reader) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(reader));
}

}  // namespace pallix::engine
