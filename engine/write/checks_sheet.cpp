#include "write/checks_sheet.h"

#include <optional>

#include "write/cell_value.h"
#include "write/check_formula.h"
#include "write/first_error.h"
#include "write/sheet_rows.h"

namespace pallix::engine {
namespace {

constexpr std::size_t max_links_per_sheet = 65530;

// Light fills under dark text of the same hue: the colour tells at a glance,
// the word still reads in grey print.
constexpr std::uint32_t tie_fill = 0xC6EFCE, tie_ink = 0x006100;
constexpr std::uint32_t unchecked_fill = 0xFFEB9C, unchecked_ink = 0x9C5700;
constexpr std::uint32_t mismatch_fill = 0xFFC7CE, mismatch_ink = 0x9C0006;

const TableCheck* check_of(const ConvertedDocument& doc, std::size_t table) {
  return table < doc.checks.size() ? &doc.checks[table] : nullptr;
}

CellStyle verdict_style(Verdict verdict) {
  CellStyle style;
  switch (verdict) {
    case Verdict::tie:
      style.fill = tie_fill, style.ink = tie_ink;
      break;
    case Verdict::unchecked:
      style.fill = unchecked_fill, style.ink = unchecked_ink;
      break;
    case Verdict::mismatch:
      style.fill = mismatch_fill, style.ink = mismatch_ink, style.bold = true;
      break;
  }
  return style;
}

// Everything one row of the sheet needs besides the row itself.
struct ChecksSheet {
  lxw_worksheet* sheet;
  SheetRows& out;
  FirstError& error;
  CellFormats& formats;
  std::size_t links = 0;

  // A sheet holds a limited number of links; past it the text stays plain.
  void link(lxw_row_t row, lxw_col_t column, const std::string& target, const std::string& shown) {
    if (links >= max_links_per_sheet) return;
    ++links;
    error.note(
        worksheet_write_url_opt(sheet, row, column, ("internal:" + target).c_str(), nullptr, shown.c_str(), nullptr));
  }

  void verdict(lxw_row_t row, lxw_col_t column, Verdict v) {
    const std::string name(verdict_name(v));
    error.note(worksheet_write_string(sheet, row, column, name.c_str(), formats.get(verdict_style(v))));
    out.fit(column, name);
  }

  // A figure as a number in its column's format, or its text when it is not one.
  void figure(lxw_row_t row, lxw_col_t column, const std::optional<double>& value, const std::string& format,
              const std::string& text) {
    if (!value) {
      if (!text.empty()) out.write_at(row, column, text);
      return;
    }
    CellStyle style;
    style.number_format = format;
    error.note(worksheet_write_number(sheet, row, column, *value, formats.get(style)));
    out.fit(column, text);
  }
};

// One line per table: its verdict and how much was checked, linked to its sheet.
void write_table_row(ChecksSheet& s, lxw_row_t row, const ConvertedDocument& doc, std::size_t i,
                     const TableSheets& tables) {
  const Table& table = doc.tables[i];
  const TableCheck* check = check_of(doc, i);
  const Verdict verdict = check != nullptr ? check->verdict : Verdict::unchecked;
  const std::string sheet_name = i < tables.names.size() ? tables.names[i] : std::string();
  const TableHeading heading = i < tables.headings.size() ? tables.headings[i] : TableHeading{};
  s.out.write(row, {static_cast<long long>(table.page), static_cast<long long>(table.index), heading.title,
                    static_cast<long long>(table.rows.size()), static_cast<long long>(table.columns), std::string(),
                    static_cast<long long>(check ? check->checked : 0),
                    static_cast<long long>(check ? check->rounded : 0), sheet_name, heading.unit});
  s.verdict(row, 5, verdict);
  // Made a link after the plain write, which sized the column; the shown text
  // is the sheet's name, still stored as text.
  if (!sheet_name.empty()) s.link(row, 8, cell_on_sheet(sheet_name, 0, 0), sheet_name);
}

// A checked total's figures read back as numbers, in the printed total's format.
struct CheckedFigures {
  std::optional<double> printed, computed, difference;
  std::string format;
  int computed_decimals = -1;
};

CheckedFigures read_figures(const Mark& mark, const Table& table, const WrittenNumbers& sheet) {
  CheckedFigures figures;
  if (mark.column < 0) return figures;
  const DecimalMark decimal_mark = sheet.mark_of(static_cast<std::size_t>(mark.column));
  const auto printed = parse_amount(mark.printed, decimal_mark);
  const auto computed = parse_amount(mark.computed, decimal_mark);
  if (printed) {
    if (const auto cell = number_cell(mark.printed, decimal_mark)) figures.format = cell->number_format;
    figures.printed = stored_value(*printed);
  }
  if (!printed && mark.row >= 0 && static_cast<std::size_t>(mark.row) < table.rows.size()) {
    // A figure quoted with a detached sign: the format of the cell itself.
    if (const WrittenNumber* n = sheet.at(static_cast<std::size_t>(mark.row), static_cast<std::size_t>(mark.column)))
      figures.format = n->number_format;
  }
  if (computed) {
    figures.computed = stored_value(*computed);
    figures.computed_decimals = computed->percent ? -1 : computed->decimals;
  }
  if (printed && computed) {
    if (const auto gap = checked_sub(printed->value, computed->value)) {
      Amount difference = *printed;
      difference.value = *gap;
      figures.difference = stored_value(difference);
    }
  }
  return figures;
}

// One line per checked total: the figures compared, the verdict, the check redone
// live from the table's sheet, and a link to the total's cell.
// The figures a check took from other tables, as their sheets hold them;
// fewer than the mark names when one is not on its sheet as a number.
std::vector<FigureOnSheet> figures_elsewhere(const Mark& mark, const TableSheets& tables) {
  std::vector<FigureOnSheet> figures;
  for (const FigureElsewhere& f : mark.elsewhere) {
    const auto t = static_cast<std::size_t>(f.table);
    if (f.table < 0 || t >= tables.names.size() || t >= tables.numbers.size()) continue;
    const auto row = static_cast<std::size_t>(f.row), column = static_cast<std::size_t>(f.column);
    if (const WrittenNumber* n = tables.numbers[t].at(row, column))
      figures.push_back({tables.names[t], row, column, n->value});
  }
  return figures;
}

void write_mark_row(ChecksSheet& s, lxw_row_t row, const Table& table, const Mark& mark, const std::string& sheet_name,
                    const WrittenNumbers& sheet, const TableSheets& tables) {
  s.out.write(row, {static_cast<long long>(table.page), static_cast<long long>(table.index),
                    static_cast<long long>(mark.row + 1), mark.label, mark.column_header});
  const CheckedFigures figures = read_figures(mark, table, sheet);
  s.figure(row, 5, figures.printed, figures.format, mark.printed);
  s.figure(row, 6, figures.computed, figures.format, mark.computed);
  s.figure(row, 7, figures.difference, figures.format, "");
  s.verdict(row, 8, mark.verdict);

  std::optional<std::string> formula;
  if (figures.computed)
    formula = recompute_formula(mark, sheet_name, sheet, *figures.computed, figures.computed_decimals,
                                figures_elsewhere(mark, tables));
  if (formula) {
    CellStyle style;
    style.number_format = figures.format;
    s.error.note(
        worksheet_write_formula_num(s.sheet, row, 9, formula->c_str(), s.formats.get(style), *figures.computed));
    s.out.fit(9, mark.computed);
  } else {
    // No formula says faithfully what the check did: its result stays a number.
    s.figure(row, 9, figures.computed, figures.format, mark.computed);
  }
  s.out.write_at(row, 10, std::string(check_kind_name(mark.kind)));
  if (mark.rounding) s.out.write_at(row, 11, "yes");
  if (mark.row >= 0 && mark.column >= 0 && !sheet_name.empty()) {
    const std::string target =
        cell_on_sheet(sheet_name, static_cast<std::size_t>(mark.row), static_cast<std::size_t>(mark.column));
    s.out.write_at(row, 12, target);
    s.link(row, 12, target, target);
  }
  if (!mark.misread.empty()) s.out.write_at(row, 13, misreading_note(mark.misread));
}

}  // namespace

std::vector<std::string> cross_check_heading() {
  return {"Across statements", "Figure or account", "From",    "To",  "Year",
          "In the first",      "In the second",     "Verdict", "Note"};
}

std::vector<std::string> cross_check_cells(const CrossCheckLine& line) {
  return {line.kind,
          line.label,
          line.from,
          line.to,
          line.period,
          line.values.size() > 0 ? line.values[0] : std::string(),
          line.values.size() > 1 ? line.values[1] : std::string(),
          std::string(verdict_name(line.verdict)),
          line.note};
}

std::expected<void, std::string> write_checks_sheet(lxw_worksheet* sheet, const ConvertedDocument& doc,
                                                    const TableSheets& tables, CellFormats& formats) {
  FirstError error;
  SheetRows out(sheet, error);
  ChecksSheet s{sheet, out, error, formats};
  lxw_format* heading = formats.get(CellStyle::heading());
  lxw_row_t row = 0;

  out.write(row++, {"Page", "Table", "Title", "Rows", "Columns", "Verdict", "Checked", "Rounded", "Sheet", "Unit"},
            heading);
  if (doc.tables.empty()) out.write(row++, {"No tables were found in this document."});
  for (std::size_t i = 0; i < doc.tables.size(); ++i) write_table_row(s, row++, doc, i, tables);

  ++row;  // one empty row between the two lists
  out.write(row++,
            {"Page", "Table", "Row", "Label", "Column", "Printed", "Computed", "Difference", "Verdict", "Recomputed",
             "Check", "Rounding", "Cell", "Note"},
            heading);
  const WrittenNumbers none;
  bool any = false;
  for (std::size_t i = 0; i < doc.tables.size(); ++i) {
    const TableCheck* check = check_of(doc, i);
    if (check == nullptr) continue;
    const std::string sheet_name = i < tables.names.size() ? tables.names[i] : std::string();
    for (const Mark& mark : check->marks) {
      any = true;
      write_mark_row(s, row++, doc.tables[i], mark, sheet_name, i < tables.numbers.size() ? tables.numbers[i] : none,
                     tables);
    }
  }
  if (!any) out.write(row++, {"No totals were checked."});

  if (!doc.cross_checks.empty()) {
    const auto as_cells = [](const std::vector<std::string>& texts) {
      return std::vector<ListCell>(texts.begin(), texts.end());
    };
    ++row;
    out.write(row++, as_cells(cross_check_heading()), heading);
    for (const CrossCheckLine& line : doc.cross_checks) out.write(row++, as_cells(cross_check_cells(line)));
  }

  // A list below the others, after an empty row and its heading; nothing
  // when it has no lines.
  const auto write_list = [&](std::vector<ListCell> head, const std::vector<std::vector<ListCell>>& lines) {
    if (lines.empty()) return;
    ++row;
    out.write(row++, head, heading);
    for (const auto& line : lines) out.write(row++, line);
  };
  const auto place = [](const Table& table, CellPosition at) {
    return std::vector<ListCell>{static_cast<long long>(table.page), static_cast<long long>(table.index),
                                 static_cast<long long>(at.row + 1), static_cast<long long>(at.column + 1)};
  };

  // Figures recognition could not read: the totals they belong to were left
  // unchecked, and the reader should look at the page for them.
  std::vector<std::vector<ListCell>> unreadable;
  for (const Table& table : doc.tables) {
    for (const CellPosition& at : table.unreadable_cells) {
      const auto r = static_cast<std::size_t>(at.row), c = static_cast<std::size_t>(at.column);
      std::vector<ListCell> line = place(table, at);
      line.emplace_back(r < table.rows.size() && c < table.rows[r].cells.size() ? table.rows[r].cells[c].text
                                                                                  : std::string());
      unreadable.push_back(std::move(line));
    }
  }
  write_list({"Page", "Table", "Row", "Column", "Unreadable amount, as read"}, unreadable);

  // Figures a second reading saw otherwise: the cell shows the first, and a
  // total over it that did not tie was left unchecked.
  std::vector<std::vector<ListCell>> read_two_ways;
  for (const Table& table : doc.tables) {
    for (const DoubtfulCell& cell : table.doubtful_cells) {
      std::vector<ListCell> line = place(table, cell.at);
      line.emplace_back(cell.as_read);
      line.emplace_back(cell.read_again);
      read_two_ways.push_back(std::move(line));
    }
  }
  write_list({"Page", "Table", "Row", "Column", "Amount as read", "Read again"}, read_two_ways);

  worksheet_freeze_panes(sheet, 1, 0);
  out.fit_columns();
  // Thirteen columns of checks print across, on pages as long as it takes.
  worksheet_set_landscape(sheet);
  worksheet_fit_to_pages(sheet, 1, 0);
  return error.result("could not write the sheet \"Checks\"");
}

}  // namespace pallix::engine
