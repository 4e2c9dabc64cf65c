// The pictures each page of a PDF draws, for the Word copy: JPEG streams as
// they are, other pictures as PNG.
#pragma once

#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/picture.h"

namespace pallix::engine {

// Pictures of the PDF at `path`, each placed in its page's upright points:
// `page_to_pdf` (per page, as the page reading found it) takes those points
// to the PDF's own, and is inverted here. Left out: stencil masks, pictures
// inside the content stream, pictures too small to see, a picture filling
// (nearly) the whole page (a scan or a background, which text is set over),
// what lies past the size limits, and the pictures of a page that costs more
// than the page limits allow to show. A PDF that cannot be read gives none:
// the pictures are an addition to a copy that stands without them.
std::vector<PagePicture> read_page_pictures(const std::string& path, const std::vector<Transform>& page_to_pdf);

}  // namespace pallix::engine
