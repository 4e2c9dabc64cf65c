// The JSON-lines answer: one record per input PDF, and a summary for a folder.
#pragma once

#include <vector>

#include "job/file_outcome.h"
#include "job/table_listing.h"
#include "pallix_json/json.h"

namespace pallix::engine {

struct BatchTotals {
  int files = 0;
  int written = 0;
  int refused = 0;  // refused or failed: nothing written
  int tables = 0;
  int tie = 0;
  int mismatch = 0;
  int unchecked = 0;

  void add(const FileOutcome& outcome);
};

// {"type":"file","input":…,"wrote_output":true,"pages":…,"outputs":[…],"verdict":…,"tables":[…]}
// or, when nothing was written, {"type":"file","input":…,"wrote_output":false,"error":…}
// with the tables still listed when the PDF was read. Tables that `listing`
// leaves out are counted by verdict in "tables_not_listed":{"TIE":n,…}, and a
// note says where the full list is.
json::Value file_record(const FileOutcome& outcome, TableListing& listing);
// The record of a file answered on its own.
json::Value file_record(const FileOutcome& outcome);

// {"type":"summary","files":N,"written":M,"refused":R,"tables":T,"tie":a,"mismatch":b,"unchecked":c}
json::Value summary_record(const BatchTotals& totals);

}  // namespace pallix::engine
