// Which rows a total adds up, decided from the table's structure alone: never
// by trying combinations of rows until the sum matches.
#pragma once

#include <optional>
#include <vector>

#include "checks/row_roles.h"

namespace pallix::engine {

enum class TotalState { undecided, accepted, rejected };

struct TotalRecord {
  TotalState state = TotalState::undecided;
  bool leading = false;    // printed before the rows it adds up
  size_t range_start = 0;  // trailing totals: first row of what they cover (a heading naming them included)
};

struct Scope {
  std::vector<size_t> terms;  // rows whose amounts add up to the total (details and subtotals)
  bool leading = false;
  size_t range_start = 0;
  // The structure alone settles what it adds: the rows run up to the column
  // heads, a heading that names the total, or the previous total; no section
  // heading of another subject cut them short.
  bool clean_start = false;
  int subtotals = 0;  // totals among the terms
  // A total above that ended the rows without being taken as one of them: it
  // may be the previous section's total or a part of this one ("Total debt"
  // after "Total face value" and the discount below it); print alone cannot tell.
  std::optional<size_t> stopped_at;
  bool stopped_at_kin = false;  // that total shares a subject word with this one
  // A balance line above the rows with figures in the total's own columns: a
  // carried column sum ("Brought forward") the total includes, or an opening
  // balance it starts below; print alone cannot tell.
  std::optional<size_t> carried_from;
};

// `records` holds the decisions on the totals above `row`; `covered_by_leading`
// marks rows already added up by an accepted leading total.
Scope scope_of(size_t row, const std::vector<RowRole>& roles, const std::vector<TotalRecord>& records,
               const std::vector<bool>& covered_by_leading);

// The other reading of `scope`: the total it stopped at is one of its parts,
// with the rows printed after it.
Scope nested_scope(const Scope& scope, const std::vector<TotalRecord>& records);

// The other reading of `scope`: the balance line it stopped at carries the
// rows before it and is one of the terms.
Scope carried_scope(const Scope& scope);

}  // namespace pallix::engine
