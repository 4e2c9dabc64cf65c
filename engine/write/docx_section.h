// Section properties: the page a stretch of the Word document is laid out on,
// its margins and its text columns.
#pragma once

#include <string>
#include <vector>

namespace pallix::engine {

struct SectionColumn {
  long width_twips = 0;
  long space_after_twips = 0;  // to the next column
};

struct SectionLook {
  long page_width_twips = 12240;  // Letter until told otherwise
  long page_height_twips = 15840;
  long top_twips = 1440, right_twips = 1440, bottom_twips = 1440, left_twips = 1440;
  bool continuous = false;             // starts on the page the section before ends on
  std::string header_id, footer_id;    // relationships of the page's header and footer parts, or empty
  long header_twips = -1, footer_twips = -1;  // from the page's edge to them; -1: half an inch at most
  std::vector<SectionColumn> columns;  // empty or one: a single column

  long text_width_twips() const { return page_width_twips - left_twips - right_twips; }
};

// <w:sectPr> for `look`.
std::string section_properties(const SectionLook& look);

}  // namespace pallix::engine
