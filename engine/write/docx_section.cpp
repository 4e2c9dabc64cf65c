/*
 * Builds the `<w:sectPr>` element from a SectionLook by appending its children to one string.
 * Optional children are left out when they have nothing to say, and header and footer distances
 * that were not set are derived from the margins.
 */
#include "write/docx_section.h"

#include <algorithm>

namespace pallix::engine {
namespace {

// The leading space lets calls be chained straight after an element name or another attribute.
std::string attribute(const char* name, long value) {
  return std::string(" w:") + name + "=\"" + std::to_string(value) + "\"";
}

}  // namespace

std::string section_properties(const SectionLook& look) {
  // The schema fixes the order: header and footer references, type, pgSz, pgMar, cols.
  std::string out = "<w:sectPr>";
  if (!look.header_id.empty()) out += "<w:headerReference w:type=\"default\" r:id=\"" + look.header_id + "\"/>";
  if (!look.footer_id.empty()) out += "<w:footerReference w:type=\"default\" r:id=\"" + look.footer_id + "\"/>";
  out += look.continuous ? "<w:type w:val=\"continuous\"/>" : "<w:type w:val=\"nextPage\"/>";
  out += "<w:pgSz" + attribute("w", look.page_width_twips) + attribute("h", look.page_height_twips);
  if (look.page_width_twips > look.page_height_twips) out += " w:orient=\"landscape\"";
  // A negative header or footer distance means unset: it becomes 720 twips, or the margin if that
  // is smaller. A top margin of 1440 gives 720, one of 500 gives 500.
  out += "/><w:pgMar" + attribute("top", look.top_twips) + attribute("right", look.right_twips) +
         attribute("bottom", look.bottom_twips) + attribute("left", look.left_twips) +
         attribute("header", look.header_twips >= 0 ? look.header_twips : std::min(look.top_twips, 720L)) +
         attribute("footer", look.footer_twips >= 0 ? look.footer_twips : std::min(look.bottom_twips, 720L)) +
         attribute("gutter", 0) + "/>";
  // Without `<w:cols>` Word lays out a single column, so an empty list and a list of one give the
  // same result, and the one column's width is not used.
  if (look.columns.size() > 1) {
    out += "<w:cols w:num=\"" + std::to_string(look.columns.size()) + "\" w:equalWidth=\"0\">";
    for (const SectionColumn& c : look.columns)
      out += "<w:col" + attribute("w", c.width_twips) + attribute("space", c.space_after_twips) + "/>";
    out += "</w:cols>";
  }
  return out + "</w:sectPr>";
}

}  // namespace pallix::engine
