// The document's body size and heading sizes, read from its text lines.
#pragma once

#include "model/document.h"
#include "write/docx_styles.h"
#include "write/text_blocks.h"

namespace pallix::engine {

// Normal takes the size most of the text is set in; up to three larger sizes
// become the heading levels, largest first.
DocumentFonts document_fonts(const ConvertedDocument& doc);

// 1..3 for a block set as a heading, 0 for body text.
int heading_level(const TextBlock& block, const DocumentFonts& fonts);

}  // namespace pallix::engine
