#include "write/checks_sheet.h"

#include "write/first_error.h"
#include "write/sheet_rows.h"

namespace pallix::engine {
namespace {

constexpr std::size_t max_links_per_sheet = 65530;

const TableCheck* check_of(const ConvertedDocument& doc, std::size_t table) {
  return table < doc.checks.size() ? &doc.checks[table] : nullptr;
}

// A link to cell A1 of another sheet of this workbook. The names this writer
// makes need no more quoting than the apostrophes doubled.
std::string link_to(const std::string& sheet_name) {
  std::string quoted;
  for (char c : sheet_name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return "internal:'" + quoted + "'!A1";
}

}  // namespace

std::expected<void, std::string> write_checks_sheet(lxw_worksheet* sheet, const ConvertedDocument& doc,
                                                    const std::vector<std::string>& table_sheets,
                                                    CellFormats& formats) {
  FirstError error;
  SheetRows out(sheet, error);
  lxw_format* heading = formats.get(CellStyle::heading());
  lxw_row_t row = 0;

  out.write(row++, {"Page", "Table", "Title", "Rows", "Columns", "Verdict", "Checked", "Rounded", "Sheet"}, heading);
  if (doc.tables.empty()) out.write(row++, {"No tables were found in this document."});
  for (std::size_t i = 0; i < doc.tables.size(); ++i) {
    const Table& table = doc.tables[i];
    const TableCheck* check = check_of(doc, i);
    const Verdict verdict = check != nullptr ? check->verdict : Verdict::unchecked;
    out.write(row, {static_cast<long long>(table.page), static_cast<long long>(table.index), table.title,
                    static_cast<long long>(table.rows.size()), static_cast<long long>(table.columns),
                    std::string(verdict_name(verdict)), static_cast<long long>(check ? check->checked : 0),
                    static_cast<long long>(check ? check->rounded : 0),
                    i < table_sheets.size() ? table_sheets[i] : std::string()});
    // A sheet holds a limited number of links; past it the names stay plain text.
    if (i < table_sheets.size() && i < max_links_per_sheet) {
      // Made a link after the plain write, which sized the column; the shown
      // text is the sheet's name, still stored as text.
      error.note(worksheet_write_url_opt(sheet, row, 8, link_to(table_sheets[i]).c_str(), nullptr,
                                         table_sheets[i].c_str(), nullptr));
    }
    ++row;
  }

  ++row;  // one empty row between the two lists
  out.write(row++, {"Page", "Table", "Row", "Label", "Column", "Printed", "Computed", "Rounding"}, heading);
  bool any = false;
  for (std::size_t i = 0; i < doc.tables.size(); ++i) {
    const TableCheck* check = check_of(doc, i);
    if (check == nullptr) continue;
    for (const Mismatch& m : check->mismatches) {
      any = true;
      out.write(row++, {static_cast<long long>(doc.tables[i].page), static_cast<long long>(doc.tables[i].index),
                        static_cast<long long>(m.row), m.label, m.column, m.printed, m.computed,
                        std::string(m.rounding ? "yes" : "")});
    }
  }
  if (!any) out.write(row++, {"No mismatches."});

  // Figures recognition could not read: the totals they belong to were left
  // unchecked, and the reader should look at the page for them.
  bool heading_written = false;
  for (const Table& table : doc.tables) {
    for (const CellPosition& at : table.unreadable_cells) {
      if (!heading_written) {
        ++row;
        out.write(row++, {"Page", "Table", "Row", "Column", "Unreadable amount, as read"}, heading);
        heading_written = true;
      }
      const auto r = static_cast<std::size_t>(at.row), c = static_cast<std::size_t>(at.column);
      const std::string read_as = r < table.rows.size() && c < table.rows[r].cells.size() ? table.rows[r].cells[c].text
                                                                                          : std::string();
      out.write(row++, {static_cast<long long>(table.page), static_cast<long long>(table.index),
                        static_cast<long long>(at.row + 1), static_cast<long long>(at.column + 1), read_as});
    }
  }

  worksheet_freeze_panes(sheet, 1, 0);
  out.fit_columns();
  return error.result("could not write the sheet \"Checks\"");
}

}  // namespace pallix::engine
