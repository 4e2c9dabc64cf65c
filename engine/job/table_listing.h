// Keeps one answer short enough for an assistant to take in: past a number of
// tables, only the tables that do not add up are still listed in full; the
// others are counted by verdict.
#pragma once

#include <cstddef>

#include "job/file_outcome.h"

namespace pallix::engine {

// Tables listed in full in one answer (a whole batch is one answer). Two
// hundred tables are some 100 KB of answer; a 5,000-page statement would
// otherwise give well over a megabyte.
inline constexpr std::size_t kTablesListedInFull = 200;

class TableListing {
 public:
  explicit TableListing(std::size_t listed_in_full = kTablesListedInFull) : room_(listed_in_full) {}

  // Whether `table` goes into the answer in full. A MISMATCH table always
  // does, as it is what the user must look at; it takes room all the same.
  bool admit(const TableOutcome& table);

 private:
  std::size_t room_;
};

}  // namespace pallix::engine
