// Writes a converted document as an Excel workbook.
#pragma once

#include <expected>
#include <string>

#include "model/document.h"
#include "write/byte_sink.h"

namespace pallix::engine {

// Writes to `path` directly, the way the spreadsheet library writes.
std::expected<void, std::string> write_xlsx(const ConvertedDocument& doc, const std::string& path);

// The same workbook, its bytes handed to `out`; the library's scratch file
// lies in `scratch_folder` (the output's folder) while it is made.
std::expected<void, std::string> write_xlsx(const ConvertedDocument& doc, ByteSink& out,
                                            const std::string& scratch_folder);

}  // namespace pallix::engine
