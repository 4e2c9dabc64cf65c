// Column widths fitted to what the columns hold, within a cap so one long
// label does not push the numbers off screen.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <xlsxwriter.h>

namespace pallix::engine {

// The width, in characters, given to a column whose widest text shows
// `display_width` characters.
double fitted_width(std::size_t display_width);

class ColumnWidths {
 public:
  void fit(lxw_col_t column, std::string_view text);
  void apply(lxw_worksheet* sheet) const;

 private:
  std::vector<std::size_t> widest_;  // display width per column
};

}  // namespace pallix::engine
