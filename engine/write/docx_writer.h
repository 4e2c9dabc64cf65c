// Writes a converted document as a Word document (WordprocessingML).
#pragma once

#include <expected>
#include <string>

#include "model/document.h"

namespace pallix::engine {

enum class WordLayout {
  keep,  // page by page: a page break per PDF page, lines kept as lines, indents kept
  text,  // plain flowing text: lines joined into paragraphs, no page breaks
};

// Writes to `path` directly; callers that need all-or-nothing go through write_atomically.
std::expected<void, std::string> write_docx(const ConvertedDocument& doc, const std::string& path, WordLayout layout);

}  // namespace pallix::engine
