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

// `table_sheets[i]` is the sheet name of doc.tables[i]; each table row links to it.
std::expected<void, std::string> write_checks_sheet(lxw_worksheet* sheet, const ConvertedDocument& doc,
                                                    const std::vector<std::string>& table_sheets, CellFormats& formats);

}  // namespace pallix::engine
