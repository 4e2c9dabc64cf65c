// A line that closes a section by repeating its heading with the section's
// number ("CAPITAUX PROPRES" ... "CAPITAUX PROPRES I", "EQUITY" ... "EQUITY
// (A)"): balance sheets number their sections so that later lines can add
// them by name, and the line is the section's total though no total word
// says so.
#pragma once

#include <vector>

#include "checks/row_roles.h"

namespace pallix::engine {

// Turns such lines into totals of their section, set off by their naming as
// firmly as by a rule.
void read_section_totals(std::vector<RowRole>& roles);

}  // namespace pallix::engine
