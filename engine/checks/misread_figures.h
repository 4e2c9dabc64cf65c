// A total read from a picture that does not tie may be the recogniser's
// doing rather than the page's: one character misread in a figure ("3.3" as
// "313", "54,400" as "4,400") makes a difference as surely as a wrong sum.
// The difference stands, but the cells that could explain it are named, so
// the reader knows where to look on the page.
#pragma once

#include <vector>

#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

// Names, on every MISMATCH of `tables` read from one of `recognised_pages`
// (checks[i] belongs to tables[i]) and on its mismatch, the cells that tie the
// total once one character of theirs is read otherwise (a digit, a sign, or
// where the decimal point falls).
void name_possible_misreadings(const std::vector<Table>& tables, const std::vector<int>& recognised_pages,
                               std::vector<TableCheck>& checks);

}  // namespace pallix::engine
