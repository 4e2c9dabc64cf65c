// A second, narrower reading of one cell of a page image: a single line of
// figures, with the recogniser told to see nothing but digits, separators,
// signs, parentheses and currency marks. Where the whole-page reading saw
// "S0O.0O" or "~" in an amount column, this reading has no letters to offer.
// Tesseract is called directly for it: the page reading's library answers
// only for whole pages.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "ocr/text_recogniser.h"

namespace tesseract {
class TessBaseAPI;
}

namespace pallix::engine {

// A rectangle of the page image, in pixels from its top-left corner; x1 and y1 lie past its edge.
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

class FigureReader {
 public:
  // Loads the English model from the system's model folder (or
  // TESSDATA_PREFIX). One reader serves one thread.
  static std::expected<FigureReader, std::string> open();

  FigureReader(FigureReader&&) noexcept;
  FigureReader& operator=(FigureReader&&) noexcept;
  ~FigureReader();

  // The figures inside `box` of `page` (clipped to the page), read as one
  // line; empty when nothing was seen there. `dpi` is the image's resolution.
  std::expected<std::string, std::string> read(const PagePixels& page, PixelBox box, int dpi) const;

 private:
  struct ApiRelease {
    void operator()(tesseract::TessBaseAPI* api) const;
  };
  explicit FigureReader(std::unique_ptr<tesseract::TessBaseAPI, ApiRelease> api) : api_(std::move(api)) {}
  std::unique_ptr<tesseract::TessBaseAPI, ApiRelease> api_;
};

}  // namespace pallix::engine
