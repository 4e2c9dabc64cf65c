// Builds a Value from a cursor: the value reader's rules for arrays, objects
// and repeated keys, shared by `parse` and the request reader.
#pragma once

#include <string>
#include <vector>

#include "cursor.h"
#include "pallix_json/json.h"

namespace pallix::json::detail {

class Builder {
 public:
  Builder(Cursor& cursor, const ReadOptions& options) : c_(cursor), options_(options) {}

  // One value at the cursor into `out`. `level` counts the arrays and objects
  // open around it (0 at the top).
  bool value(Value& out, int level);

 private:
  bool elements(Array& array, int level);
  bool members(Object& object, int level);
  bool is_unique(const std::string& key) const;

  Cursor& c_;
  const ReadOptions& options_;
};

}  // namespace pallix::json::detail
