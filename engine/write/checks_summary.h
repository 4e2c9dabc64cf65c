// The pages added at the end of the marked copy: every table's verdict and
// every total that does not agree, so a reader has the outcome in one place
// instead of hunting the pages for dashed frames.
#pragma once

#include <string>
#include <vector>

#include "model/document.h"

namespace pallix::engine {

// Font resource names the content streams draw with: standard Helvetica and Helvetica-Bold.
inline constexpr const char* kSummaryRegular = "/PxR";
inline constexpr const char* kSummaryBold = "/PxB";

// One content stream per page of `width` by `height` points; as many pages as the list needs.
std::vector<std::string> checks_summary_pages(const ConvertedDocument& doc, double width, double height);

}  // namespace pallix::engine
