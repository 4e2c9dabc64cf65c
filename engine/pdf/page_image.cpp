#include "pdf/page_image.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include <poppler/PDFDoc.h>
#include <poppler/SplashOutputDev.h>
#include <poppler/splash/SplashBitmap.h>

namespace pallix::engine {
namespace {

constexpr double kPointsPerInch = 72.0;
// An A4 page at 300 dpi is 2480 x 3508 pixels (8.7 million, 35 MB). The caps
// let an A3 page through at full resolution and draw anything larger at less,
// under 80 MB: such pages are mostly pictures wrapped at one pixel a point,
// which more pixels would only enlarge.
constexpr double kMaxSide = 10000;
constexpr double kMaxPixels = 20e6;

}  // namespace

double render_dpi(double width, double height, double dpi) {
  if (!(width > 0) || !(height > 0)) return dpi;
  const double w = width / kPointsPerInch * dpi, h = height / kPointsPerInch * dpi;
  double scale = std::min({1.0, kMaxSide / w, kMaxSide / h});
  if (w * h * scale * scale > kMaxPixels) scale = std::sqrt(kMaxPixels / (w * h));
  return dpi * scale;
}

std::expected<PageImage, std::string> render_page_image(PDFDoc& doc, int number, PageBudget& budget) {
  const std::string damaged = "Page " + std::to_string(number) + " could not be drawn as an image";
  if (number < 1 || number > doc.getNumPages() || !doc.getPage(number)) return std::unexpected(damaged);
  try {
    double width = doc.getPageCropWidth(number), height = doc.getPageCropHeight(number);
    if (doc.getPageRotate(number) % 180 != 0) std::swap(width, height);
    const double dpi = render_dpi(width, height);

    SplashColor paper;
    std::fill(std::begin(paper), std::end(paper), 0xff);
    // splashModeXBGR8 stores blue, green, red, filler in memory order (the
    // filler written as 255): the recogniser's layout as it stands.
    SplashOutputDev device(splashModeXBGR8, /*bitmapRowPad=*/4, /*reverseVideo=*/false, paper);
    device.setFontAntialias(true);
    device.setVectorAntialias(true);
    device.startDoc(&doc);
    budget.start_page("drawing");
    doc.displayPage(&device, number, dpi, dpi, /*rotate=*/0, /*useMediaBox=*/false, /*crop=*/true,
                    /*printing=*/false, &PageBudget::abort_check, &budget);
    // A picture cut short would be read as a page with text missing.
    if (const auto& why = budget.spent()) return std::unexpected(*why);
    SplashBitmap* bitmap = device.getBitmap();
    if (!bitmap || bitmap->getWidth() < 1 || bitmap->getHeight() < 1 || !bitmap->getDataPtr() ||
        bitmap->getRowSize() < 4 * bitmap->getWidth())
      return std::unexpected(damaged);

    PageImage image;
    image.width = bitmap->getWidth();
    image.height = bitmap->getHeight();
    image.bytes_per_row = bitmap->getRowSize();
    image.bgrx.reset(reinterpret_cast<std::uint8_t*>(bitmap->takeData()));
    if (!image.bgrx) return std::unexpected(damaged);
    return image;
  } catch (const std::bad_alloc&) {
    return std::unexpected("Page " + std::to_string(number) +
                           " is too large to draw as an image in the memory available");
  } catch (const std::exception&) {
    return std::unexpected(damaged);
  }
}

}  // namespace pallix::engine
