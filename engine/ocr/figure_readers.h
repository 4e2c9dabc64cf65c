// Figure readers kept for the next page: making one loads a recognition model
// (a tenth of a second or more), which a scan of many pages would otherwise
// pay on every page that has a doubtful amount. Each reader serves one page
// at a time, so pages read side by side each hold their own.
#pragma once

#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ocr/figure_reader.h"

namespace pallix::engine {

class FigureReaders {
 public:
  // One reader, held until the lease ends and then kept for whoever asks next.
  class Lease {
   public:
    Lease(Lease&& other) noexcept : owner_(other.owner_), reader_(std::move(other.reader_)) { other.owner_ = nullptr; }
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    const FigureReader& operator*() const { return *reader_; }
    const FigureReader* operator->() const { return &*reader_; }

   private:
    friend class FigureReaders;
    Lease(FigureReaders& owner, FigureReader reader) : owner_(&owner), reader_(std::move(reader)) {}
    FigureReaders* owner_;
    std::optional<FigureReader> reader_;
  };

  FigureReaders() = default;
  FigureReaders(const FigureReaders&) = delete;
  FigureReaders& operator=(const FigureReaders&) = delete;

  // A free reader, or a new one when every reader is taken. Once a reader
  // fails to load, the failure is given again without trying: the model will
  // not appear during the run.
  std::expected<Lease, std::string> borrow();

 private:
  void give_back(FigureReader reader);

  std::mutex mutex_;
  std::vector<FigureReader> idle_;
  std::optional<std::string> failure_;
};

}  // namespace pallix::engine
