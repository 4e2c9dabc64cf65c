// Column widths in a worksheet part already saved: a sheet given more rows
// after it was written widens its columns the way the writer would have.
#pragma once

#include <string>
#include <vector>

namespace pallix::engine {

// Widens each column c of the worksheet XML `sheet` to at least `widths[c]`
// (in characters, as the spreadsheet library takes them); a column already
// wider keeps its width. Nothing changes where the columns are not laid out
// one to an element, as the writer lays them out.
void widen_columns(std::string& sheet, const std::vector<double>& widths);

}  // namespace pallix::engine
