/*
 * Tracks the widest text seen in each column, then sets the sheet's widths from that, so fit calls
 * must come before apply.
 */
#include "write/column_widths.h"

#include <algorithm>

#include "write/excel_text.h"

namespace pallix::engine {
namespace {

constexpr double min_width = 8;   // about the spreadsheet's default
constexpr double max_width = 60;  // long labels wrap the eye, not the sheet
constexpr double padding = 2;

}  // namespace

// 4 characters give 8, 20 give 22 and 70 give 60.
double fitted_width(std::size_t display_width) {
  return std::clamp(static_cast<double>(display_width) + padding, min_width, max_width);
}

void ColumnWidths::fit(lxw_col_t column, std::string_view text) {
  // Columns may arrive in any order; skipped ones hold 0 and so get the minimum width.
  if (widest_.size() <= column) widest_.resize(static_cast<std::size_t>(column) + 1, 0);
  widest_[column] = std::max(widest_[column], display_width(text));
}

void ColumnWidths::apply(lxw_worksheet* sheet) const {
  for (std::size_t column = 0; column < widest_.size(); ++column) {
    worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                         fitted_width(widest_[column]), nullptr);
  }
}

}  // namespace pallix::engine
