/*
 * Turns listing cells into worksheet cells, one column per cell, recording library errors in the
 * shared error and text widths for a later fit_columns().
 */
#include "write/sheet_rows.h"

#include <vector>

#include "write/excel_text.h"

namespace pallix::engine {

void SheetRows::write(lxw_row_t row, std::span<const ListCell> cells, lxw_format* format) {
  lxw_col_t column = 0;
  for (const ListCell& cell : cells) write_at(row, column++, cell, format);
}

void SheetRows::write_at(lxw_row_t row, lxw_col_t column, const ListCell& cell, lxw_format* format) {
  if (const auto* count = std::get_if<long long>(&cell)) {
    error_.note(worksheet_write_number(sheet_, row, column, static_cast<double>(*count), format));
    // The width comes from the integer's own digits, not from how `format` will show them.
    widths_.fit(column, std::to_string(*count));
  } else if (const auto* stored = std::get_if<StoredText>(&cell)) {
    error_.note(worksheet_write_string(sheet_, row, column, stored->text.c_str(), format));
    widths_.fit(column, stored->text);
  } else {
    const auto& text = std::get<std::string>(cell);
    if (!text.empty()) {
      // Listing texts are labels and titles; a cell keeps what fits, the
      // table's own sheet or the Text sheet holds the whole.
      const std::vector<std::string> pieces = split_into_cells(text);
      error_.note(worksheet_write_string(sheet_, row, column, pieces.front().c_str(), format));
      // Only the first piece is measured, since the rest of a long text never reaches this cell.
      widths_.fit(column, pieces.front());
    } else if (format != nullptr) {
      // Empty text needs a cell only to carry a format; without one the position is left
      // unwritten.
      error_.note(worksheet_write_blank(sheet_, row, column, format));
    }
  }
}

}  // namespace pallix::engine
