#include "write/table_sheet.h"

#include <algorithm>
#include <set>
#include <vector>

#include "amounts/amount.h"
#include "write/bracketed_columns.h"
#include "write/cell_value.h"
#include "write/column_widths.h"
#include "write/date_cell.h"
#include "write/docx_paragraph.h"
#include "write/excel_text.h"
#include "write/first_error.h"
#include "write/span_grid.h"
#include "write/table_page_setup.h"

namespace pallix::engine {
namespace {

// What each column's body cells say about how the column prints its numbers.
// "1.234" is a thousand in a column that prints "1.234,56" and a little over
// one in a column that prints "0.5"; "12.00-" is a debit in a column that
// prints its signs after its figures and "$15,000–" the open end of a range
// in one that does not: the whole column decides, not the cell.
template <typename Evidence>
auto column_evidence(const Table& table, std::size_t columns) {
  std::vector<Evidence> evidence(columns);
  for (const Row& row : table.rows) {
    if (row.header) continue;
    for (std::size_t c = 0; c < row.cells.size() && c < columns; ++c) {
      if (!row.cells[c].covered) evidence[c].add(row.cells[c].text);
    }
  }
  std::vector<decltype(Evidence{}.decide())> decided;
  decided.reserve(columns);
  for (const auto& column : evidence) decided.push_back(column.decide());
  return decided;
}

std::string cell_reference(std::size_t row, std::size_t column) {
  char reference[LXW_MAX_CELL_NAME_LENGTH] = {};
  lxw_rowcol_to_cell(reference, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column));
  return reference;
}

// Rows the check found totals in.
std::set<std::size_t> total_rows(const TableCheck* check) {
  std::set<std::size_t> totals;
  if (check != nullptr) {
    for (int r : check->total_rows) {
      if (r >= 0) totals.insert(static_cast<std::size_t>(r));
    }
  }
  return totals;
}

// How one column's texts are read as numbers and dates.
struct ColumnReading {
  DecimalMark mark = DecimalMark::unknown;
  DayOrder day_order = DayOrder::unknown;
  bool bracketed_shares = false;
  bool figures = false;  // most of its body cells are numbers
  TrailingMinus trailing = TrailingMinus::sign;
};

// Columns whose body cells are mostly numbers: their headings sit over the
// figures' right edge, as a statement sets them.
std::vector<bool> figure_columns(const Table& table, const SpanGrid& grid, const std::vector<DecimalMark>& marks,
                                 const std::vector<TrailingMinus>& trailing) {
  std::vector<int> filled(grid.columns(), 0), numbers(grid.columns(), 0);
  for (const PlacedCell& placed : grid.cells()) {
    if (table.rows[placed.row].header || placed.spans() || placed.cell->text.empty()) continue;
    ++filled[placed.column];
    numbers[placed.column] +=
        number_cell(placed.cell->text, marks[placed.column], trailing[placed.column]).has_value();
  }
  std::vector<bool> figures(grid.columns());
  for (std::size_t c = 0; c < figures.size(); ++c) figures[c] = numbers[c] > 0 && 2 * numbers[c] > filled[c];
  return figures;
}

CellStyle row_style(const Row& row, bool total) {
  CellStyle style;
  style.bold = row.header || row.bold || total;
  style.rule_above = total;
  style.double_rule_below = total && row.double_rule_below;
  return style;
}

// One cell of the table, its span merged first. A cell's text that does not
// fit a spreadsheet cell is cut there and listed in `overflow`.
void write_cell(lxw_worksheet* sheet, const std::string& sheet_name, const Table& table, const PlacedCell& placed,
                CellStyle style, const ColumnReading& reading, CellFormats& formats, OverflowTexts& overflow,
                WrittenNumbers& written, FirstError& error) {
  const Cell& cell = *placed.cell;
  const Row& row = table.rows[placed.row];
  const auto xr = static_cast<lxw_row_t>(placed.row);
  const auto xc = static_cast<lxw_col_t>(placed.column);
  style.flush_right = row.header && placed.last_column == placed.column && reading.figures;
  if (placed.spans()) {
    style.centered = row.header && placed.last_column > placed.column;
    // The range is made empty, then its first cell written like any other,
    // so a spanning amount is still a number.
    error.note(worksheet_merge_range(sheet, xr, xc, static_cast<lxw_row_t>(placed.last_row),
                                     static_cast<lxw_col_t>(placed.last_column), "", formats.get(style)));
  }
  if (cell.text.empty()) {
    // Blank cells of a total row still carry its rule across the table.
    if (!style.plain()) error.note(worksheet_write_blank(sheet, xr, xc, formats.get(style)));
    return;
  }
  if (!row.header) {
    const auto number = reading.bracketed_shares ? bracketed_share_cell(cell.text, reading.mark, reading.trailing)
                                                 : number_cell(cell.text, reading.mark, reading.trailing);
    if (number) {
      style.number_format = number->number_format;
      error.note(worksheet_write_number(sheet, xr, xc, number->value, formats.get(style)));
      written.cells[{placed.row, placed.column}] = {number->value, number->number_format};
      return;
    }
    if (const auto date = date_cell(cell.text, reading.day_order)) {
      style.number_format = date->number_format;
      lxw_datetime when{date->year, date->month, date->day, 0, 0, 0};
      error.note(worksheet_write_datetime(sheet, xr, xc, &when, formats.get(style)));
      return;
    }
  }
  // Always a string: text that looks like a formula ("=SUM(A1)") stays text.
  const std::vector<std::string> pieces = split_into_cells(cell.text);
  error.note(worksheet_write_string(sheet, xr, xc, pieces.front().c_str(), formats.get(style)));
  if (pieces.size() > 1) {
    overflow.push_back({table.page, sheet_name + ", cell " + cell_reference(placed.row, placed.column), cell.text});
  }
}

// A total's rule runs the full width of the table, past a short row's last cell.
void extend_total_rules(lxw_worksheet* sheet, const Table& table, const SpanGrid& grid,
                        const std::set<std::size_t>& totals, CellFormats& formats, FirstError& error) {
  for (std::size_t r : totals) {
    if (r >= grid.rows()) continue;
    for (std::size_t c = table.rows[r].cells.size(); c < grid.columns(); ++c) {
      if (grid.at(r, c) == nullptr) {
        error.note(worksheet_write_blank(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                         formats.get(row_style(table.rows[r], true))));
      }
    }
  }
}

// Hebrew and Arabic tables read from the right: most cells with letters start
// with a right-to-left one.
bool reads_right_to_left(const Table& table) {
  int right_to_left = 0, left_to_right = 0;
  for (const Row& row : table.rows) {
    for (const Cell& cell : row.cells) {
      if (text_reads_right_to_left(cell.text)) ++right_to_left;
      else if (std::ranges::any_of(cell.text, [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }))
        ++left_to_right;
    }
  }
  return right_to_left > left_to_right;
}

std::size_t heading_rows(const Table& table, std::size_t rows) {
  std::size_t header_rows = 0;
  while (header_rows < rows && table.rows[header_rows].header) ++header_rows;
  return header_rows;
}

// The heading rows stay in view while the body scrolls.
void freeze_heading_rows(lxw_worksheet* sheet, std::size_t header_rows, std::size_t rows) {
  if (header_rows > 0 && header_rows < rows) worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(header_rows), 0);
}

}  // namespace

std::expected<void, std::string> write_table_sheet(lxw_worksheet* sheet, const std::string& sheet_name,
                                                   const Table& table, const std::string& title,
                                                   const TableCheck* check, CellFormats& formats,
                                                   OverflowTexts& overflow, WrittenNumbers& written) {
  const SpanGrid grid(table);
  written.column_marks = column_evidence<DecimalMarkEvidence>(table, grid.columns());
  const std::vector<DecimalMark>& marks = written.column_marks;
  const std::vector<TrailingMinus> trailing = column_evidence<TrailingMinusEvidence>(table, grid.columns());
  const std::vector<DayOrder> day_orders = column_day_orders(table, grid.columns());
  const std::vector<bool> bracketed = bracketed_share_columns(table, grid);
  const bool right_to_left = reads_right_to_left(table);
  // Right-aligned means the other side in a sheet read from the right: its
  // headings keep the sheet's own alignment.
  const std::vector<bool> figures =
      right_to_left ? std::vector<bool>(grid.columns(), false) : figure_columns(table, grid, marks, trailing);
  const std::set<std::size_t> totals = total_rows(check);
  FirstError error;
  ColumnWidths widths;
  for (const PlacedCell& placed : grid.cells()) {
    if (placed.last_column == placed.column) widths.fit(static_cast<lxw_col_t>(placed.column), placed.cell->text);
    const CellStyle style = row_style(table.rows[placed.row], totals.contains(placed.row));
    const ColumnReading reading{marks[placed.column], day_orders[placed.column], bracketed[placed.column],
                                figures[placed.column], trailing[placed.column]};
    write_cell(sheet, sheet_name, table, placed, style, reading, formats, overflow, written, error);
  }
  extend_total_rules(sheet, table, grid, totals, formats, error);
  const std::size_t header_rows = heading_rows(table, grid.rows());
  freeze_heading_rows(sheet, header_rows, grid.rows());
  set_up_table_page(sheet, table, title, header_rows, error);
  if (right_to_left) worksheet_right_to_left(sheet);
  widths.apply(sheet);
  return error.result("could not write the sheet \"" + sheet_name + "\"");
}

}  // namespace pallix::engine
