// The first sheet: every table with its verdict, then every checked total with
// the figures compared, so the reader sees at once what tied, where to look,
// and can redo each check from the table's own cells.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "model/document.h"
#include "write/cell_formats.h"
#include "write/table_heading.h"
#include "write/written_numbers.h"

namespace pallix::engine {

// What the workbook made of each table, in doc.tables' order: its sheet's
// name, its heading, the numbers its sheet holds.
struct TableSheets {
  const std::vector<std::string>& names;
  const std::vector<TableHeading>& headings;
  const std::vector<WrittenNumbers>& numbers;
};

// The checks across statements below the checked totals: a heading row, then one
// row a check. A workbook written before its folder's checks were known gets
// the same rows added later.
std::vector<std::string> cross_check_heading();
std::vector<std::string> cross_check_cells(const CrossCheckLine& line);

// Each table row links to its sheet, each checked total to its cell.
std::expected<void, std::string> write_checks_sheet(lxw_worksheet* sheet, const ConvertedDocument& doc,
                                                    const TableSheets& tables, CellFormats& formats);

}  // namespace pallix::engine
