#include "write/table_sheet.h"

#include <algorithm>
#include <set>
#include <vector>

#include "amounts/amount.h"
#include "write/cell_value.h"
#include "write/column_widths.h"
#include "write/excel_text.h"
#include "write/first_error.h"

namespace pallix::engine {
namespace {

std::size_t column_count(const Table& table) {
  std::size_t columns = table.columns > 0 ? static_cast<std::size_t>(table.columns) : 0;
  for (const Row& row : table.rows) columns = std::max(columns, row.cells.size());
  return columns;
}

// "1.234" is a thousand in a column that prints "1.234,56" and a little over one
// in a column that prints "0.5": the whole column decides, not the cell.
std::vector<DecimalMark> column_marks(const Table& table, std::size_t columns) {
  std::vector<DecimalMarkEvidence> evidence(columns);
  for (const Row& row : table.rows) {
    if (row.header) continue;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      if (!row.cells[c].covered) evidence[c].add(row.cells[c].text);
    }
  }
  std::vector<DecimalMark> marks;
  marks.reserve(columns);
  for (const auto& column : evidence) marks.push_back(column.decide());
  return marks;
}

// Cells already inside a merged range. Overlapping merges make a workbook the
// spreadsheet application refuses to open without repairs, so a span that would
// overlap an earlier one is written as a single cell instead.
class MergedArea {
 public:
  MergedArea(std::size_t rows, std::size_t columns) : columns_(columns), taken_(rows * columns, false) {}

  bool free(std::size_t r0, std::size_t c0, std::size_t r1, std::size_t c1) const {
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) {
        if (taken_[r * columns_ + c]) return false;
      }
    }
    return true;
  }
  void take(std::size_t r0, std::size_t c0, std::size_t r1, std::size_t c1) {
    for (std::size_t r = r0; r <= r1; ++r) {
      for (std::size_t c = c0; c <= c1; ++c) taken_[r * columns_ + c] = true;
    }
  }

 private:
  std::size_t columns_;
  std::vector<bool> taken_;
};

std::string cell_reference(std::size_t row, std::size_t column) {
  char reference[LXW_MAX_CELL_NAME_LENGTH] = {};
  lxw_rowcol_to_cell(reference, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column));
  return reference;
}

}  // namespace

std::expected<void, std::string> write_table_sheet(lxw_worksheet* sheet, const std::string& sheet_name,
                                                   const Table& table, const TableCheck* check,
                                                   CellFormats& formats, OverflowTexts& overflow) {
  const std::size_t rows = table.rows.size();
  const std::size_t columns = column_count(table);
  const std::vector<DecimalMark> marks = column_marks(table, columns);
  std::set<std::size_t> totals;
  if (check != nullptr) {
    for (int r : check->total_rows) {
      if (r >= 0) totals.insert(static_cast<std::size_t>(r));
    }
  }

  FirstError error;
  MergedArea merged(rows, columns);
  ColumnWidths widths;

  for (std::size_t r = 0; r < rows; ++r) {
    const Row& row = table.rows[r];
    const bool total = totals.contains(r);
    CellStyle row_style;
    row_style.bold = row.header || row.bold || total;
    row_style.rule_above = total;
    row_style.double_rule_below = total && row.double_rule_below;
    const auto xr = static_cast<lxw_row_t>(r);

    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const Cell& cell = row.cells[c];
      if (cell.covered) continue;  // part of a merged range written from its anchor
      const auto xc = static_cast<lxw_col_t>(c);
      CellStyle style = row_style;

      const std::size_t last_row = r + std::clamp<std::size_t>(static_cast<std::size_t>(std::max(cell.row_span, 1)), 1, rows - r) - 1;
      const std::size_t last_col = c + std::clamp<std::size_t>(static_cast<std::size_t>(std::max(cell.col_span, 1)), 1, columns - c) - 1;
      const bool merges = (last_row > r || last_col > c) && merged.free(r, c, last_row, last_col);
      if (merges) {
        style.centered = row.header && last_col > c;
        merged.take(r, c, last_row, last_col);
        // The range is made empty, then its first cell written like any other,
        // so a spanning amount is still a number.
        error.note(worksheet_merge_range(sheet, xr, xc, static_cast<lxw_row_t>(last_row),
                                         static_cast<lxw_col_t>(last_col), "", formats.get(style)));
      }
      if (!merges || last_col == c) widths.fit(xc, cell.text);

      if (cell.text.empty()) {
        // Blank cells of a total row still carry its rule across the table.
        if (!style.plain()) error.note(worksheet_write_blank(sheet, xr, xc, formats.get(style)));
        continue;
      }
      if (!row.header) {
        if (const auto number = number_cell(cell.text, marks[c])) {
          style.number_format = number->number_format;
          error.note(worksheet_write_number(sheet, xr, xc, number->value, formats.get(style)));
          continue;
        }
      }
      // Always a string: text that looks like a formula ("=SUM(A1)") stays text.
      const std::vector<std::string> pieces = split_into_cells(cell.text);
      error.note(worksheet_write_string(sheet, xr, xc, pieces.front().c_str(), formats.get(style)));
      if (pieces.size() > 1) {
        overflow.push_back({table.page, sheet_name + ", cell " + cell_reference(r, c), cell.text});
      }
    }

    // Short rows: a total's rule still runs the full width of the table.
    if (row_style.rule_above || row_style.double_rule_below) {
      for (std::size_t c = row.cells.size(); c < columns; ++c) {
        error.note(worksheet_write_blank(sheet, xr, static_cast<lxw_col_t>(c), formats.get(row_style)));
      }
    }
  }

  std::size_t header_rows = 0;
  while (header_rows < rows && table.rows[header_rows].header) ++header_rows;
  if (header_rows > 0 && header_rows < rows) worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(header_rows), 0);
  widths.apply(sheet);
  return error.result("could not write the sheet \"" + sheet_name + "\"");
}

}  // namespace pallix::engine
