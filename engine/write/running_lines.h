// Page furniture: running headers and footers and page numbers, which a
// flowing copy of the document leaves out.
#pragma once

#include <vector>

#include "model/document.h"

namespace pallix::engine {

// Per line of doc.text, whether it is furniture: in the top or bottom margin
// of its page and either a page number ("3", "- 3 -", "Page 3 of 7") or a line
// that recurs, its figures aside, near the same edge of other pages.
std::vector<bool> running_lines(const ConvertedDocument& doc);

}  // namespace pallix::engine
