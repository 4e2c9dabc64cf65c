#include "write/docx_table.h"

#include <algorithm>
#include <set>
#include <vector>

#include "amounts/amount.h"
#include "write/docx_paragraph.h"
#include "write/excel_text.h"
#include "write/span_grid.h"

namespace pallix::engine {
namespace {

// Twentieths of a point per character of 11-point text, roughly; Word refits
// the columns to their content anyway, this only sets the starting grid.
constexpr std::size_t twips_per_char = 120;
constexpr std::size_t min_chars = 4;
constexpr std::size_t max_chars = 40;

std::vector<std::size_t> column_twips(const SpanGrid& grid) {
  std::vector<std::size_t> chars(grid.columns(), min_chars);
  for (const PlacedCell& placed : grid.cells()) {
    if (placed.last_column != placed.column) continue;
    chars[placed.column] = std::max(chars[placed.column], std::min(max_chars, display_width(placed.cell->text) + 1));
  }
  for (auto& width : chars) width *= twips_per_char;
  return chars;
}

struct RowLook {
  bool header = false;
  bool bold = false;
  bool rule_above = false;
  bool double_rule_below = false;
};

void append_cell(std::string& out, const PlacedCell* placed, bool continues_above, const RowLook& look) {
  out += "<w:tc><w:tcPr>";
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
  const char* align = amount ? "right" : (look.header && span > 1 ? "center" : nullptr);
  append_paragraph(out, text, {.align = align, .bold = look.bold});
  out += "</w:tc>";
}

}  // namespace

void append_docx_table(std::string& out, const Table& table, const TableCheck* check) {
  const SpanGrid grid(table);
  if (grid.rows() == 0 || grid.columns() == 0) return;  // a table needs a row and a cell
  std::set<std::size_t> totals;
  if (check != nullptr) {
    for (int r : check->total_rows) {
      if (r >= 0) totals.insert(static_cast<std::size_t>(r));
    }
  }

  out += "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    out += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"BFBFBF\"/>";
  }
  out += "</w:tblBorders><w:tblLayout w:type=\"autofit\"/></w:tblPr><w:tblGrid>";
  for (std::size_t twips : column_twips(grid)) out += "<w:gridCol w:w=\"" + std::to_string(twips) + "\"/>";
  out += "</w:tblGrid>";

  bool leading_header = true;
  for (std::size_t r = 0; r < grid.rows(); ++r) {
    const Row& row = table.rows[r];
    const bool total = totals.contains(r);
    const RowLook look{row.header, row.header || row.bold || total, total, total && row.double_rule_below};
    leading_header = leading_header && row.header;

    out += "<w:tr><w:trPr><w:cantSplit/>";
    if (leading_header) out += "<w:tblHeader/>";
    out += "</w:trPr>";
    for (std::size_t c = 0; c < grid.columns();) {
      const PlacedCell* placed = grid.at(r, c);
      if (placed != nullptr && placed->column != c) {
        ++c;  // inside a span that started to the left; its first column wrote it
        continue;
      }
      append_cell(out, placed, placed != nullptr && placed->row < r, look);
      c += placed != nullptr ? placed->last_column - placed->column + 1 : 1;
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
}

}  // namespace pallix::engine
