// A page drawn as pixels, for reading its text when it has no text layer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <expected>
#include <memory>
#include <string>

#include "pdf/page_budget.h"

class PDFDoc;

namespace pallix::engine {

// 4 bytes a pixel in memory order blue, green, red, filler; rows from the top.
struct PageImage {
  // The renderer's own buffer, taken over rather than copied: a page is tens
  // of megabytes. It was allocated with malloc.
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint8_t, Free> bgrx;
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
};

// Recognisers read best at about 300 dots per inch.
inline constexpr double kRecognitionDpi = 300;

// The pixel resolution for a page of `width` x `height` points: `dpi`, or less
// for a page so large that it would not fit a sane image (posters, drawings).
double render_dpi(double width, double height, double dpi = kRecognitionDpi);

// Page `number` (1-based) of `doc` as an image, upright as the page's own
// rotation shows it and as the page's words are placed, on white paper; given
// up, with the reason, once drawing it spends `budget`.
std::expected<PageImage, std::string> render_page_image(PDFDoc& doc, int number, PageBudget& budget);

}  // namespace pallix::engine
