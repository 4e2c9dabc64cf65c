// Whether a page's words should come from its picture rather than its text layer.
#pragma once

#include "model/page.h"

namespace pallix::engine {

// A page is read as a scan when it has images and no words, or when images
// cover most of it and its text layer is thin: a page number, a stamp or a
// "scanned by" line that scanning software set over the picture. A searchable
// scan, whose hidden text layer carries the page's words, and a text page with a
// large photo keep their text layer.
bool reads_as_scan(const Page& page);

}  // namespace pallix::engine
