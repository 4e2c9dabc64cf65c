/*
 * Admits tables in call order until room runs out, then only mismatches.
 */
#include "job/table_listing.h"

namespace pallix::engine {

bool TableListing::admit(const TableOutcome& table) {
  const bool has_room = room_ > 0;
  if (has_room) --room_;
  return has_room || table.check.verdict == Verdict::mismatch;
}

}  // namespace pallix::engine
