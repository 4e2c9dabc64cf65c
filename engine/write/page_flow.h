// The document's content page by page in reading order: each table placed
// among the page's text lines where it stood on the page.
#pragma once

#include <cstddef>
#include <vector>

#include "model/document.h"

namespace pallix::engine {

struct FlowItem {
  int page = 0;
  const TextLine* line = nullptr;  // either a line of text ...
  std::size_t table = 0;           // ... or doc.tables[table] when line is null
};

// Pages in ascending order; on a page, text lines keep their reading order and
// a table comes before the first line that starts below its top edge.
std::vector<FlowItem> page_flow(const ConvertedDocument& doc);

}  // namespace pallix::engine
