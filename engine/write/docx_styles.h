// The styles part of the Word document: Normal from the document's body text,
// three heading levels and the table style every table uses.
#pragma once

#include <string>

#include "model/font_face.h"

namespace pallix::engine {

// The free font a reader has that sets text as wide as `face` does.
const char* reader_font(FontFace face);

struct DocumentFonts {
  FontFace face = FontFace::sans;  // the body text's
  int body_half_points = 22;
  int heading_half_points[3] = {32, 28, 24};  // Heading 1..3
  int heading_levels = 0;                     // how many of them the document's own sizes set
};

inline constexpr const char* kTableStyle = "PallixTable";

std::string docx_styles(const DocumentFonts& fonts);

}  // namespace pallix::engine
