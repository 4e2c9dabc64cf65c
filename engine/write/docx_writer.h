// Writes a converted document as a Word document (WordprocessingML).
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/picture.h"
#include "write/byte_sink.h"

namespace pallix::engine {

enum class WordLayout {
  keep,  // page by page: a page break per PDF page, lines kept as lines, indents kept
  text,  // plain flowing text: lines joined into paragraphs, no page breaks
};

// `pictures`: what the pages draw, kept in the flow where the page has them.
std::expected<void, std::string> write_docx(const ConvertedDocument& doc, ByteSink& out, WordLayout layout,
                                            const std::vector<PagePicture>& pictures = {});

// Writes all-or-nothing to `path`, a name no file holds yet.
std::expected<void, std::string> write_docx(const ConvertedDocument& doc, const std::string& path, WordLayout layout,
                                            const std::vector<PagePicture>& pictures = {});

}  // namespace pallix::engine
