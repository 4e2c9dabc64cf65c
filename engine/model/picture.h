// A picture a page draws, as the Word copy keeps it.
#pragma once

#include <string>

#include "model/geometry.h"

namespace pallix::engine {

enum class PictureFormat { jpeg, png };

struct PagePicture {
  int page = 0;  // 1-based
  Box box;       // where the page draws it, upright points as the page's words
  PictureFormat format = PictureFormat::png;
  std::string bytes;  // the JPEG stream as the PDF holds it, or a PNG of its pixels
};

}  // namespace pallix::engine
