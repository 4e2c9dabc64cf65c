// Writes a converted document as a Word document (WordprocessingML).
#pragma once

#include <expected>
#include <string>

#include "model/document.h"
#include "write/byte_sink.h"

namespace pallix::engine {

enum class WordLayout {
  keep,  // page by page: a page break per PDF page, lines kept as lines, indents kept
  text,  // plain flowing text: lines joined into paragraphs, no page breaks
};

std::expected<void, std::string> write_docx(const ConvertedDocument& doc, ByteSink& out, WordLayout layout);

// Writes all-or-nothing to `path`, a name no file holds yet.
std::expected<void, std::string> write_docx(const ConvertedDocument& doc, const std::string& path, WordLayout layout);

}  // namespace pallix::engine
