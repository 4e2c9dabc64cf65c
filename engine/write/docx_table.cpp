#include "write/docx_table.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "amounts/amount.h"
#include "write/docx_paragraph.h"
#include "write/docx_styles.h"
#include "write/excel_text.h"
#include "write/span_grid.h"

namespace pallix::engine {
namespace {

constexpr double twips_per_point = 20;
// Twentieths of a point per character of 11-point text, roughly: the widths
// of a table whose cells carry no positions.
constexpr std::size_t twips_per_char = 120;
constexpr std::size_t min_chars = 4;
constexpr std::size_t max_chars = 40;
constexpr double default_font_points = 10;
constexpr double smallest_font_points = 6;  // a squeezed table's text shrinks no further
constexpr double line_pitch_ems = 1.1;      // a cell's line height for its font size
constexpr double cell_pad_points = 2;       // the table style's left and right cell margins
constexpr double average_char_ems = 0.56;    // a digit's width (and a typical letter's) in sans text

long twips(double points) { return std::lround(points * twips_per_point); }

std::vector<double> widths_from_text(const SpanGrid& grid) {
  std::vector<double> chars(grid.columns(), min_chars);
  for (const PlacedCell& placed : grid.cells()) {
    if (placed.last_column != placed.column) continue;
    chars[placed.column] = std::max<double>(chars[placed.column], std::min(max_chars, display_width(placed.cell->text) + 1));
  }
  for (double& width : chars) width = width * twips_per_char / twips_per_point;
  return chars;
}

// Column borders in points from where the columns stand on the page: each
// halfway between one column's text and the next's, the outer ones a cell
// margin outside the text. Empty when the cells carry no positions.
std::vector<double> borders_on_page(const Table& table, const SpanGrid& grid) {
  const std::size_t n = grid.columns();
  std::vector<double> left(n, 1e300), right(n, -1e300);
  for (const PlacedCell& placed : grid.cells()) {
    const Box& box = placed.cell->box;
    if (box.empty() || placed.last_column != placed.column) continue;
    left[placed.column] = std::min(left[placed.column], box.x0);
    right[placed.column] = std::max(right[placed.column], box.x1);
  }
  std::vector<double> borders(n + 1);
  if (table.box.empty()) return {};
  borders[0] = table.box.x0 - cell_pad_points;
  borders[n] = table.box.x1 + cell_pad_points;
  for (std::size_t c = 1; c < n; ++c) {
    const bool known = right[c - 1] > -1e299 && left[c] < 1e299 && left[c] > right[c - 1];
    borders[c] = known ? (right[c - 1] + left[c]) / 2 : -1;
  }
  // Columns without text of their own share the room between known borders.
  for (std::size_t c = 1; c < n; ++c) {
    if (borders[c] >= 0) continue;
    std::size_t next = c;
    while (next < n && borders[next] < 0) ++next;
    const double from = borders[c - 1], to = borders[next];
    for (std::size_t k = c; k < next; ++k) borders[k] = from + (to - from) * double(k - c + 1) / double(next - c + 1);
  }
  return borders;
}

std::vector<double> widths_from_page(const Table& table, const SpanGrid& grid) {
  const std::vector<double> borders = borders_on_page(table, grid);
  std::vector<double> widths;
  for (std::size_t c = 0; c + 1 < borders.size(); ++c)
    widths.push_back(std::max(borders[c + 1] - borders[c], 4 * cell_pad_points));
  return widths;
}

// Which side of its column a cell's text keeps to on the page, or null for the left.
const char* side_on_page(const PlacedCell& placed, const std::vector<double>& borders) {
  const Box& box = placed.cell->box;
  if (box.empty() || placed.last_column + 1 >= borders.size()) return nullptr;
  const double before = box.x0 - borders[placed.column], after = borders[placed.last_column + 1] - box.x1;
  if (std::abs(before - after) <= 2 * cell_pad_points) return before > 3 * cell_pad_points ? "center" : nullptr;
  return after < before ? "right" : nullptr;
}

bool reads_right_to_left(const Table& table) {
  int rtl = 0, ltr = 0;
  for (const Row& row : table.rows) {
    for (const Cell& cell : row.cells) {
      if (cell.text.empty() || parse_amount(cell.text)) continue;
      (text_reads_right_to_left(cell.text) ? rtl : ltr)++;
    }
  }
  return rtl > ltr;
}

struct RowLook {
  bool header = false;
  bool bold = false;
  bool rule_above = false;
  bool double_rule_below = false;
};

struct CellText {
  int half_points = 0;
  long line_twips = 0;
};

// `page_side`: where the page sets the text in its cell, when the page decides.
void append_cell(std::string& out, const PlacedCell* placed, long width, bool continues_above, const RowLook& look,
                 const CellText& text_look, const char* const* page_side) {
  out += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/>";
  const std::size_t span = placed != nullptr ? placed->last_column - placed->column + 1 : 1;
  if (span > 1) out += "<w:gridSpan w:val=\"" + std::to_string(span) + "\"/>";
  if (placed != nullptr && placed->last_row > placed->row) {
    out += continues_above ? "<w:vMerge/>" : "<w:vMerge w:val=\"restart\"/>";
  }
  if (look.rule_above || look.double_rule_below) {
    out += "<w:tcBorders>";
    if (look.rule_above) out += "<w:top w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"/>";
    if (look.double_rule_below) out += "<w:bottom w:val=\"double\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    out += "</w:tcBorders>";
  }
  out += "</w:tcPr>";

  const std::string text = placed != nullptr && !continues_above ? placed->cell->text : std::string();
  const bool amount = !look.header && !text.empty() && parse_amount(text).has_value();
  const char* align = page_side != nullptr ? *page_side
                                           : amount ? "right" : (look.header && span > 1 ? "center" : nullptr);
  append_paragraph(out, text,
                   {.line_twips = text_look.line_twips,
                    .half_points = text_look.half_points,
                    .align = align,
                    .bold = look.bold,
                    .keep_spaces = amount});
  out += "</w:tc>";
}

}  // namespace

long table_page_width_twips(const Table& table) {
  const SpanGrid grid(table);
  double sum = 0;
  for (double w : widths_from_page(table, grid)) sum += w;
  return twips(sum);
}

double append_docx_table(std::string& out, const Table& table, const TableCheck* check, const TableFit& fit) {
  const SpanGrid grid(table);
  if (grid.rows() == 0 || grid.columns() == 0) return 0;  // a table needs a row and a cell
  std::set<std::size_t> totals;
  if (check != nullptr) {
    for (int r : check->total_rows) {
      if (r >= 0) totals.insert(static_cast<std::size_t>(r));
    }
  }

  const std::vector<double> borders = borders_on_page(table, grid);
  std::vector<double> widths = widths_from_page(table, grid);
  if (widths.empty()) widths = widths_from_text(grid);
  const double page_font = table.font_size > 0 ? table.font_size : default_font_points;
  // A column is at least as wide as its longest figure or word, as the
  // reader's font sets them, so no figure breaks.
  for (const PlacedCell& placed : grid.cells()) {
    if (placed.last_column != placed.column) continue;
    const std::string& text = placed.cell->text;
    const bool amount = parse_amount(text).has_value();
    std::size_t longest = 0, run = 0;
    for (char ch : text) {
      run = ch == ' ' && !amount ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    const double need = static_cast<double>(longest) * page_font * average_char_ems + 2 * cell_pad_points;
    widths[placed.column] = std::max(widths[placed.column], need);
  }
  double total = 0;
  for (double w : widths) total += w;
  const double room = std::max<double>(fit.max_width_twips, twips_per_char) / twips_per_point;
  // Never wider than the text area: a squeezed table keeps its proportions
  // and its text shrinks with it, so a figure still fits its column.
  const double scale = total > room ? room / total : 1;
  std::vector<long> column_twips;
  long table_twips = 0;
  // Rounded down: the columns together never pass the room.
  for (double w : widths)
    table_twips += column_twips.emplace_back(std::max(1L, static_cast<long>(w * scale * twips_per_point)));
  const long indent = std::clamp(fit.indent_twips, 0L, std::max(0L, fit.max_width_twips - table_twips));

  const double font = (table.font_size > 0 ? table.font_size : default_font_points) *
                      (scale < 1 ? std::max(scale, smallest_font_points / default_font_points) : 1.0);
  const CellText cell_text{static_cast<int>(std::lround(font * 2)), twips(font * line_pitch_ems)};

  const bool rtl = reads_right_to_left(table);
  out += std::string("<w:tbl><w:tblPr><w:tblStyle w:val=\"") + kTableStyle + "\"/>";
  if (rtl) out += "<w:bidiVisual/>";
  out += "<w:tblW w:w=\"" + std::to_string(table_twips) + "\" w:type=\"dxa\"/>";
  // Word measures the indent to the cell's text, not its border.
  out += "<w:tblInd w:w=\"" + std::to_string(indent + twips(cell_pad_points)) + "\" w:type=\"dxa\"/>";
  out += "<w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
  // A right-to-left table is laid out from the right: its columns are written
  // in reverse so each stays where the page has it.
  auto visual = [&](std::size_t c) { return rtl ? grid.columns() - 1 - c : c; };
  for (std::size_t c = 0; c < grid.columns(); ++c)
    out += "<w:gridCol w:w=\"" + std::to_string(column_twips[visual(c)]) + "\"/>";
  out += "</w:tblGrid>";

  double height = 0;
  bool leading_header = true;
  for (std::size_t r = 0; r < grid.rows(); ++r) {
    const Row& row = table.rows[r];
    const bool total_row = totals.contains(r);
    const RowLook look{row.header, row.header || row.bold || total_row, total_row, total_row && row.double_rule_below};
    leading_header = leading_header && row.header;

    out += "<w:tr><w:trPr><w:cantSplit/>";
    if (fit.as_on_page && !row.box.empty()) {
      const bool next_known = r + 1 < grid.rows() && !table.rows[r + 1].box.empty();
      const double pitch = next_known ? table.rows[r + 1].box.y0 - row.box.y0 : row.box.height() + font * 0.3;
      const double row_height = std::max(pitch, font * line_pitch_ems);
      height += row_height;
      out += "<w:trHeight w:val=\"" + std::to_string(twips(row_height)) + "\" w:hRule=\"atLeast\"/>";
    }
    if (leading_header) out += "<w:tblHeader/>";
    out += "</w:trPr>";
    for (std::size_t i = 0; i < grid.columns();) {
      const std::size_t c = visual(i);
      const PlacedCell* placed = grid.at(r, c);
      const std::size_t edge = placed == nullptr ? c : (rtl ? placed->last_column : placed->column);
      if (edge != c) {
        ++i;  // inside a span whose first written column wrote it
        continue;
      }
      long width = 0;
      const std::size_t first = placed ? placed->column : c, last = placed ? placed->last_column : c;
      for (std::size_t k = first; k <= last; ++k) width += column_twips[k];
      const char* side = placed != nullptr && fit.as_on_page ? side_on_page(*placed, borders) : nullptr;
      append_cell(out, placed, width, placed != nullptr && placed->row < r, look, cell_text,
                  fit.as_on_page ? &side : nullptr);
      i += last - first + 1;
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
  return height;
}

}  // namespace pallix::engine
