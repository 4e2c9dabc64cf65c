// A figure set against its counterpart in another statement, as the workbook's
// Checks sheet lists it below the checks of the tables.
#pragma once

#include <string>
#include <vector>

#include "model/check.h"

namespace pallix::engine {

struct CrossCheckLine {
  std::string kind;    // what was compared, in words ("Same figure", "Balance carried over")
  std::string label;   // the figure's line, or the account
  std::string from;    // file names
  std::string to;
  std::string period;  // "2024", or empty
  std::vector<std::string> values;  // the figures compared, as printed
  Verdict verdict = Verdict::unchecked;
  std::string note;  // e.g. the periods no statement covers
};

}  // namespace pallix::engine
