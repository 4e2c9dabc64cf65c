// The styles part of the Word document: Normal from the document's body text,
// three heading levels and the table style every table uses.
#pragma once

#include <string>

namespace pallix::engine {

struct DocumentFonts {
  std::string family = "Liberation Sans";  // a font a reader has, metric-compatible with the PDF's
  int body_half_points = 22;
  int heading_half_points[3] = {32, 28, 24};  // Heading 1..3
  int heading_levels = 0;                     // how many of them the document's own sizes set
};

inline constexpr const char* kTableStyle = "PallixTable";

std::string docx_styles(const DocumentFonts& fonts);

}  // namespace pallix::engine
