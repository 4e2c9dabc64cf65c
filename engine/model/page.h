// One page as the PDF reader hands it to layout: words and drawn lines, upright.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/font_face.h"
#include "model/geometry.h"

namespace pallix::engine {

struct Word {
  std::string text;      // UTF-8, no spaces inside
  Box box;               // glyph box, page points, top-left origin
  double baseline = 0;   // y of the baseline, same space as box
  double font_size = 0;  // points, after the text matrix
  bool bold = false;
  bool italic = false;
  FontFace face = FontFace::sans;
  // Read from a picture into an amount column, and not readable as an amount
  // even at a second look: the cell it lands in is flagged, not summed.
  bool unreadable_amount = false;
  // Read from a picture into an amount column, and seen as other figures at a
  // second, narrower look: what that look read. The cell shows the page's
  // reading; a difference found over it may be the recogniser's, not the page's.
  std::string read_again;
};

// A stroked line or a thin filled rectangle: table borders, underlines, the rule
// above a subtotal, the double rule under a grand total. Drawn boxes of any size
// that are filled (row shading) come as `fills`.
struct Page {
  int number = 0;    // 1-based
  double width = 0;  // points, upright
  double height = 0;
  std::vector<Word> words;            // in content order
  std::vector<Box> horizontal_rules;  // height ~0..3pt, width >= a few points
  std::vector<Box> vertical_rules;    // width ~0..3pt
  std::vector<Box> fills;             // filled rectangles that are not rules
  bool has_images = false;            // page draws raster images
  // Share of the page's area (0..1) under the drawn images taken together: a
  // scan covers nearly all of it, a photo beside text a part.
  double image_cover = 0;
  // Pixels of the page's images as stored in the PDF: what drawing the page
  // whole for text recognition would decode.
  std::uint64_t image_pixels = 0;
  // From this page's upright top-left points back to the PDF's own user space
  // (crop box origin, /Rotate and any turn made to set sideways text upright),
  // so what was found here can be drawn onto the original page.
  Transform to_pdf;
};

}  // namespace pallix::engine
