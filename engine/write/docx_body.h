// The body of the Word document: the pages' paragraphs and tables in reading
// order, laid out page by page (keep) or flowing (text).
#pragma once

#include <string>
#include <vector>

#include "model/document.h"
#include "model/picture.h"
#include "write/docx_styles.h"
#include "write/docx_writer.h"

namespace pallix::engine {

// A page's running lines as a header or footer part of the package.
struct EdgePart {
  std::string id;  // the relationship the sections refer to it by
  bool footer = false;
  std::string xml;
  std::vector<std::size_t> pictures;  // the numbers of the pictures it shows
};

// Appends the content of <w:body>, its last section's properties included;
// the headers and footers its sections refer to go to `parts`. Of
// `pictures`, those written go to `kept` in the order they are numbered in.
void append_docx_body(std::string& out, const ConvertedDocument& doc, WordLayout layout, const DocumentFonts& fonts,
                      std::vector<EdgePart>& parts, const std::vector<PagePicture>& pictures,
                      std::vector<const PagePicture*>& kept);

}  // namespace pallix::engine
