// The body of the Word document: the pages' paragraphs and tables in reading
// order, laid out page by page (keep) or flowing (text).
#pragma once

#include <string>

#include "model/document.h"
#include "write/docx_styles.h"
#include "write/docx_writer.h"

namespace pallix::engine {

// Appends the content of <w:body>, its last section's properties included.
void append_docx_body(std::string& out, const ConvertedDocument& doc, WordLayout layout, const DocumentFonts& fonts);

}  // namespace pallix::engine
