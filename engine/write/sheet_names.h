// Worksheet names a workbook accepts: at most 31 characters, none of []:*?/\,
// not starting or ending with an apostrophe, unique regardless of case.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace pallix::engine {

class SheetNames {
 public:
  // A valid name as close to `wanted` as possible, never one handed out before:
  // forbidden characters become spaces, the name is shortened at a character
  // boundary, and a repeat gets " (2)", " (3)" ... within the length limit.
  std::string claim(std::string_view wanted);

 private:
  std::set<std::string> taken_;  // case-folded
};

}  // namespace pallix::engine
