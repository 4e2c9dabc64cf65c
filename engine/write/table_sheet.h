// One table on its own worksheet: cells where the table has them, amounts as
// numbers shown as printed, spans merged, header and total rows marked.
#pragma once

#include <expected>
#include <string>

#include <xlsxwriter.h>

#include "model/check.h"
#include "model/table.h"
#include "write/cell_formats.h"
#include "write/overflow_text.h"
#include "write/written_numbers.h"

namespace pallix::engine {

// Row r of the table is row r + 1 of the sheet, so a mismatch's row number
// points at the same row in both. `check` may be null (no verdict for the table).
// `title` is what the workbook calls the table. Every number written is
// recorded in `written`.
std::expected<void, std::string> write_table_sheet(lxw_worksheet* sheet, const std::string& sheet_name,
                                                   const Table& table, const std::string& title,
                                                   const TableCheck* check, CellFormats& formats,
                                                   OverflowTexts& overflow, WrittenNumbers& written);

}  // namespace pallix::engine
