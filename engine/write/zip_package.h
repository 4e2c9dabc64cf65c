// An Open Packaging container: named parts in a zip file.
#pragma once

#include <expected>
#include <string>
#include <utility>
#include <vector>

#include "write/byte_sink.h"

namespace pallix::engine {

class ZipPackage {
 public:
  // Parts are stored in the order added; "[Content_Types].xml" goes first by convention.
  void add(std::string name, std::string content) { parts_.emplace_back(std::move(name), std::move(content)); }
  // The finished archive is made in memory, then handed to `out` whole.
  std::expected<void, std::string> save(ByteSink& out) const;

 private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace pallix::engine
