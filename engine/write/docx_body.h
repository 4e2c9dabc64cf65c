// The body of the Word document: the page flow as paragraphs and tables.
#pragma once

#include <string>

#include "model/document.h"
#include "write/docx_writer.h"

namespace pallix::engine {

// Appends the content of <w:body> without the closing section properties.
void append_docx_body(std::string& out, const ConvertedDocument& doc, WordLayout layout);

}  // namespace pallix::engine
