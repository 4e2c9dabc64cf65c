// Writes a converted document as an Excel workbook.
#pragma once

#include <expected>
#include <string>

#include "model/document.h"

namespace pallix::engine {

// Writes to `path` directly; callers that need all-or-nothing go through write_atomically.
std::expected<void, std::string> write_xlsx(const ConvertedDocument& doc, const std::string& path);

}  // namespace pallix::engine
