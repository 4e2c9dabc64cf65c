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
#include "write/written_numbers.h"

namespace pallix::engine {

// `table_sheets[i]` is the sheet name of doc.tables[i] and `written[i]` the
// numbers that sheet holds; each table row links to its sheet, each checked
// total to its cell.
std::expected<void, std::string> write_checks_sheet(lxw_worksheet* sheet, const ConvertedDocument& doc,
                                                    const std::vector<std::string>& table_sheets,
                                                    const std::vector<WrittenNumbers>& written, CellFormats& formats);

}  // namespace pallix::engine
