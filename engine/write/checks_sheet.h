// The first sheet: every table with its verdict, then every mismatch, so the
// reader sees at once what tied and where to look.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "model/document.h"
#include "write/cell_formats.h"

namespace pallix::engine {

// The checks across statements below the mismatches: a heading row, then one
// row a check. A workbook written before its folder's checks were known gets
// the same rows added later.
std::vector<std::string> cross_check_heading();
std::vector<std::string> cross_check_cells(const CrossCheckLine& line);

// `table_sheets[i]` is the sheet name of doc.tables[i]; each table row links to it.
std::expected<void, std::string> write_checks_sheet(lxw_worksheet* sheet, const ConvertedDocument& doc,
                                                    const std::vector<std::string>& table_sheets, CellFormats& formats);

}  // namespace pallix::engine
