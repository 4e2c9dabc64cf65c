// Unruled tables: runs of text lines that share column gutters, cut into
// cells by those gutters, with wrapped labels and multi-line headings joined.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/table_draft.h"
#include "layout/text_lines.h"
#include "model/page.h"

namespace pallix::engine {

struct StreamResult {
  DraftTable draft;
  std::vector<int> lines;       // indices into the `lines` argument used by the table
  bool item_sub_lines = false;  // items printed over several lines: sparse by nature
};

// `lines`: the page's text lines outside ruled tables, top to bottom.
std::vector<StreamResult> stream_tables(const Page& page, const std::vector<Line>& lines,
                                        const LayoutSettings& settings);

}  // namespace pallix::engine
