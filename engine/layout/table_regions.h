// Which text lines form an unruled table: runs of lines cut into several
// chunks whose gaps line up, bridged over short headings and blank lines.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/text_lines.h"

namespace pallix::engine {

struct Region {
  int first = 0, last = 0;  // inclusive indices into the lines
  // Items' sub-lines bridged between two item rows: part of the table, but
  // no evidence of where its columns are.
  std::vector<int> sub_lines;
};

// How far apart (baseline to baseline) two lines of one table may be: one
// blank line, in the lines' own font size.
double max_row_step(const Line& a, const Line& b, const RegionSettings& settings);

// How many of b's column gaps overlap a gap of a.
int shared_gaps(const Line& a, const Line& b, const RegionSettings& settings);

// How many of b's chunks start, end or centre where a chunk of a does: the
// evidence that two lines far apart still share their columns.
int aligned_chunks(const Line& a, const Line& b, const RegionSettings& settings);

// Candidate regions top to bottom; the caller still checks each for being a table.
std::vector<Region> find_regions(const std::vector<Line>& lines, const RegionSettings& settings);

}  // namespace pallix::engine
