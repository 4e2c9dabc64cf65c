// An Open Packaging container: named parts in a zip file.
#pragma once

#include <expected>
#include <string>
#include <utility>
#include <vector>

namespace pallix::engine {

class ZipPackage {
 public:
  // Parts are stored in the order added; "[Content_Types].xml" goes first by convention.
  void add(std::string name, std::string content) { parts_.emplace_back(std::move(name), std::move(content)); }
  std::expected<void, std::string> save(const std::string& path) const;

 private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace pallix::engine
