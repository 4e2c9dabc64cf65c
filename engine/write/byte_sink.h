// Where a writer puts the bytes of the file it makes: the writers never open
// files themselves, so every byte reaches the disk through one checked path.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace pallix::engine {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // All of `bytes` or an error saying why ("No space left on device"); after
  // an error the file is abandoned, so a writer may stop at once.
  virtual std::expected<void, std::string> write(std::string_view bytes) = 0;
};

}  // namespace pallix::engine
