/*
 * Groups lines and tables by page, then merges the two lists of each page into one sequence. The
 * ordered map yields ascending pages, and a page with no content adds nothing. Items point into
 * doc.text, so the document must outlive the flow.
 */
#include "write/page_flow.h"

#include <algorithm>
#include <map>

namespace pallix::engine {

std::vector<FlowItem> page_flow(const ConvertedDocument& doc) {
  struct PageContent {
    std::vector<const TextLine*> lines;
    std::vector<std::size_t> tables;
  };
  std::map<int, PageContent> pages;
  for (const TextLine& line : doc.text) pages[line.page].lines.push_back(&line);
  for (std::size_t t = 0; t < doc.tables.size(); ++t) pages[doc.tables[t].page].tables.push_back(t);

  std::vector<FlowItem> flow;
  flow.reserve(doc.text.size() + doc.tables.size());
  for (auto& [page, content] : pages) {
    std::size_t next_table = 0;
    // Tables keep their document order among themselves; a line that starts
    // below a table's top edge comes after it.
    for (const TextLine* line : content.lines) {
      // Ties go to the table: one with its top at 100 follows a line at 99 but precedes a line at
      // 100.
      while (next_table < content.tables.size() && doc.tables[content.tables[next_table]].box.y0 <= line->box.y0) {
        flow.push_back({page, nullptr, content.tables[next_table++]});
      }
      flow.push_back({page, line, 0});
    }
    while (next_table < content.tables.size()) flow.push_back({page, nullptr, content.tables[next_table++]});
  }
  return flow;
}

}  // namespace pallix::engine
