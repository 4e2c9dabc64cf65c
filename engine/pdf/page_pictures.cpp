/*
 * Replays the pages of a PDF through a poppler output device that paints nothing and gathers the
 * images instead. For each page, read_page_pictures restarts the cost budget, gives the collector
 * the page number and transform, then calls displayPage, which triggers startPage and the draw
 * callbacks. Those callbacks lead to keep, which filters a picture by kind, size and room left,
 * works out its place, and stores it as copied JPEG bytes or a freshly encoded PNG. The result
 * vector and the byte count live across pages, so the limits on them hold for the whole document.
 */
#include "pdf/page_pictures.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include <poppler/GfxState.h>
#include <poppler/OutputDev.h>
#include <poppler/PDFDoc.h>
#include <poppler/Stream.h>
#include <poppler/goo/GooString.h>

#include "pdf/device_geometry.h"
#include "pdf/page_budget.h"
#include "pdf/png_file.h"
#include "pdf/poppler_setup.h"

namespace pallix::engine {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr std::size_t most_pictures = 500;                     // per document
constexpr std::size_t most_bytes = std::size_t{64} << 20;      // per document, all pictures together
// Also caps a soft mask. JPEGs copied as they are never reach this test, since their pixels are
// not decoded here.
constexpr std::uint64_t most_decoded_pixels = 16'000'000;      // a picture turned into a PNG
constexpr double smallest_side_points = 4;                     // a picture narrower or lower is a rule or a dot
constexpr double page_filling_share = 0.8;                     // of the page's area: a scan or a background

// A picture's transparency: one grey value per pixel, 0 clear to 1 opaque.
struct SoftMask {
  // A null stream means the picture has no soft mask; keep tests this before it reads the other
  // fields.
  Stream* str = nullptr;
  int width = 0, height = 0;
  GfxImageColorMap* color_map = nullptr;
};

// Collects the pictures of the pages shown to it; draws nothing.
class PictureCollector : public OutputDev {
 public:
  explicit PictureCollector(std::vector<PagePicture>& out) : out_(out) {}

  bool upsideDown() override { return true; }
  bool useDrawChar() override { return false; }
  // With this off, poppler does not run the drawing procedures of Type 3 glyphs, so images painted
  // inside such glyphs are not gathered as pictures.
  bool interpretType3Chars() override { return false; }

  // Must run before each displayPage: keep stamps pictures with this page number and places them
  // through this transform.
  void start(int page, const Transform& upright_to_pdf) {
    page_ = page;
    pdf_to_upright_ = inverse(upright_to_pdf);
  }

  void startPage(int, GfxState* state, XRef*) override {
    device_to_user_ = state ? back_to_user_space(state->getCTM()) : Transform{};
    // Zero means the area is unknown and switches off the page-filling test in keep.
    page_area_ = state ? state->getPageWidth() * state->getPageHeight() : 0;
  }

  void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* color_map,
                 bool interpolate, const int* mask_colors, bool inline_image) override {
    keep(state, str, width, height, color_map, inline_image);
    // The data of an inline image sits in the content stream itself. The base class reads past it;
    // otherwise poppler would go on to parse pixel bytes as operators.
    if (inline_image) OutputDev::drawImage(state, ref, str, width, height, color_map, interpolate, mask_colors, true);
  }
  void drawMaskedImage(GfxState* state, Object*, Stream* str, int width, int height, GfxImageColorMap* color_map,
                       bool, Stream*, int, int, bool, bool) override {
    keep(state, str, width, height, color_map, false);
  }
  void drawSoftMaskedImage(GfxState* state, Object*, Stream* str, int width, int height,
                           GfxImageColorMap* color_map, bool, Stream* mask_str, int mask_width, int mask_height,
                           GfxImageColorMap* mask_color_map, bool) override {
    keep(state, str, width, height, color_map, false, SoftMask{mask_str, mask_width, mask_height, mask_color_map});
  }

 private:
  void keep(GfxState* state, Stream* str, int width, int height, GfxImageColorMap* color_map, bool inline_image,
            const SoftMask& mask = {}) {
    // A null colour map marks an image with no colours of its own to decode, and sizes below 1
    // would break the unsigned pixel arithmetic further down.
    if (inline_image || str == nullptr || color_map == nullptr || width <= 0 || height <= 0) return;
    if (out_.size() >= most_pictures || bytes_ >= most_bytes) return;
    const Box device = image_box(state);
    if (device.width() < smallest_side_points || device.height() < smallest_side_points) return;
    // Both areas are in device units, which are points at 72 dpi. On a 595 by 842 page the limit
    // is about 400,800, so a 560 by 760 picture (425,600) is left out.
    if (page_area_ > 0 && device.width() * device.height() >= page_filling_share * page_area_) return;
    PagePicture picture;
    picture.page = page_;
    // The box goes from device space back to PDF user space, then to the page's upright points;
    // the two maps do not commute, so the order matters.
    picture.box = pdf_to_upright_.map(device_to_user_.map(device));
    // A JPEG stays as the PDF holds it, unless it is see-through in places,
    // which only a PNG can carry.
    const bool see_through = mask.str != nullptr && mask.color_map != nullptr && mask.width > 0 && mask.height > 0;
    // The kind is that of the outermost decoder. When it is the JPEG one, the stream beneath it
    // yields the file's bytes, with any further filters already undone.
    if (str->getKind() == strDCT && !see_through) {
      picture.format = PictureFormat::jpeg;
      picture.bytes = encoded(str->getNextStream());
    } else {
      picture.format = PictureFormat::png;
      picture.bytes = decoded(str, width, height, color_map, see_through ? &mask : nullptr);
    }
    // Empty bytes are how encoded and decoded report failure. A picture too big for the room left
    // is skipped, yet a smaller one after it may still fit.
    if (picture.bytes.empty() || bytes_ + picture.bytes.size() > most_bytes) return;
    bytes_ += picture.bytes.size();
    out_.push_back(std::move(picture));
  }

  // The bytes under the picture's JPEG filter: the JPEG file itself.
  std::string encoded(Stream* raw) const {
    if (raw == nullptr) return {};
    raw->reset();
    std::string bytes;
    for (int c = raw->getChar(); c != EOF; c = raw->getChar()) {
      bytes += static_cast<char>(c);
      // Checked at every byte, so an oversized stream is given up as soon as it passes the limit
      // instead of being held in memory whole.
      if (bytes_ + bytes.size() > most_bytes) return {};
    }
    raw->close();
    return bytes;
  }

  // The mask's opacity per pixel, rows top to bottom; empty if unreadable.
  static std::vector<std::uint8_t> opacity(const SoftMask& mask) {
    const auto w = static_cast<std::uint64_t>(mask.width), h = static_cast<std::uint64_t>(mask.height);
    // Multiplied in 64 bits because two int sizes can overflow: 60,000 by 60,000 is 3.6 billion.
    // Exactly 4,000 by 4,000 still passes.
    if (w * h > most_decoded_pixels) return {};
    ImageStream pixels(mask.str, mask.width, mask.color_map->getNumPixelComps(), mask.color_map->getBits());
    pixels.reset();
    std::vector<std::uint8_t> alpha;
    alpha.reserve(w * h);
    for (int y = 0; y < mask.height; ++y) {
      unsigned char* line = pixels.getLine();
      if (line == nullptr) break;
      for (int x = 0; x < mask.width; ++x) {
        GfxGray grey;
        // ImageStream unpacks a line to one byte per component whatever the bit depth, so pixel x
        // starts at x times the component count.
        mask.color_map->getGray(line + static_cast<std::ptrdiff_t>(x) * mask.color_map->getNumPixelComps(), &grey);
        alpha.push_back(colToByte(grey));
      }
    }
    pixels.close();
    // A mask that ended early is dropped whole, because decoded indexes it by the full width and
    // height.
    if (alpha.size() != w * h) return {};
    return alpha;
  }

  // The picture's pixels in RGB, or RGBA through `mask` (sampled to the
  // picture's size), as a PNG.
  static std::string decoded(Stream* str, int width, int height, GfxImageColorMap* color_map, const SoftMask* mask) {
    const auto w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
    if (w * h > most_decoded_pixels) return {};
    std::vector<std::uint8_t> alpha;
    if (mask != nullptr) alpha = opacity(*mask);
    // An unreadable or oversized mask does not lose the picture: it is written as opaque RGB.
    const bool with_alpha = !alpha.empty();
    const std::uint64_t channels = with_alpha ? 4 : 3;
    ImageStream pixels(str, width, color_map->getNumPixelComps(), color_map->getBits());
    pixels.reset();
    std::vector<std::uint8_t> out;
    out.reserve(w * h * channels);
    for (int y = 0; y < height; ++y) {
      unsigned char* line = pixels.getLine();
      if (line == nullptr) break;
      for (int x = 0; x < width; ++x) {
        GfxRGB color;
        color_map->getRGB(line + static_cast<std::ptrdiff_t>(x) * color_map->getNumPixelComps(), &color);
        out.push_back(colToByte(color.r));
        out.push_back(colToByte(color.g));
        out.push_back(colToByte(color.b));
        if (with_alpha) {
          // Nearest-sample scaling, rounded down. With a mask 50 wide over a picture 200 wide, x =
          // 199 gives 199 * 50 / 200 = 49, the last column; as x stays below w, the index stays
          // inside the mask.
          const auto mx = static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(mask->width) / w;
          const auto my = static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(mask->height) / h;
          out.push_back(alpha[my * static_cast<std::uint64_t>(mask->width) + mx]);
        }
      }
    }
    pixels.close();
    // Data that ran out before the last row gives no picture rather than a cut-off one.
    if (out.size() != w * h * channels) return {};
    return png_file(out, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), with_alpha);
  }

  std::vector<PagePicture>& out_;
  int page_ = 0;
  Transform pdf_to_upright_, device_to_user_;
  double page_area_ = 0;
  // Bytes of the pictures appended so far; start leaves it alone because the limit is per
  // document.
  std::size_t bytes_ = 0;
};

}  // namespace

std::vector<PagePicture> read_page_pictures(const std::string& path, const std::vector<Transform>& page_to_pdf) {
  std::vector<PagePicture> pictures;
  prepare_pdf_reading();
  try {
    PDFDoc doc(std::make_unique<GooString>(path));
    if (!doc.isOk()) return {};
    PictureCollector collector(pictures);
    // The page limits hold here as in reading: a page that costs too much
    // keeps none of its pictures.
    const PageLimits limits;
    PageBudget budget(limits);
    // A page without a transform cannot be placed, so 10 pages with 8 transforms show only the
    // first 8.
    const int pages = std::min(doc.getNumPages(), static_cast<int>(page_to_pdf.size()));
    for (int page = 1; page <= pages; ++page) {
      const std::size_t before = pictures.size();
      budget.start_page("reading");
      collector.start(page, page_to_pdf[static_cast<std::size_t>(page - 1)]);
      doc.displayPage(&collector, page, kPointsPerInch, kPointsPerInch, 0, /*useMediaBox=*/false, /*crop=*/true,
                      /*printing=*/false, &PageBudget::abort_check, &budget);
      // The page's pictures are the tail of the vector, so cutting back to the earlier size
      // removes them and no others.
      if (budget.spent()) pictures.resize(before);
    }
  } catch (const std::exception&) {
    // An exception on one page also gives up the pictures of the pages before it.
    return {};
  }
  return pictures;
}

}  // namespace pallix::engine
