// Page text that is in no table, line by line with its page number, so nothing
// the PDF printed is lost from the workbook.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "model/table.h"
#include "write/cell_formats.h"
#include "write/overflow_text.h"
#include "write/sheet_names.h"

namespace pallix::engine {

// Adds the sheet "Text" (and "Text (2)" ... should the lines outgrow one sheet's
// rows) at the end of the workbook. Overflowing table cells follow the lines.
std::expected<void, std::string> write_text_sheets(lxw_workbook* workbook, SheetNames& names,
                                                   const std::vector<TextLine>& lines, const OverflowTexts& overflow,
                                                   CellFormats& formats);

}  // namespace pallix::engine
