#include "pdf/page_collector.h"

#include <algorithm>
#include <cmath>

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include "pdf/covered_area.h"
#include "pdf/device_geometry.h"
#include "pdf/overprint.h"
#include "pdf/reading_order.h"
#include "pdf/word_characters.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// Paint this close to white on a white page draws nothing a reader can see:
// generators clear areas with white boxes and "hide" lines in white.
constexpr double kWhite = 0.95;

bool is_white(const GfxRGB& rgb) {
  return colToDbl(rgb.r) >= kWhite && colToDbl(rgb.g) >= kWhite && colToDbl(rgb.b) >= kWhite;
}

// Nothing shows when the paint is fully transparent or white; a pattern may show anything.
bool invisible_paint(double opacity, const GfxColorSpace* space, const GfxColor* color) {
  if (opacity <= 0.0) return true;
  if (space->getMode() == csPattern) return false;
  GfxRGB rgb;
  space->getRGB(color, &rgb);
  return is_white(rgb);
}

bool invisible_fill(GfxState* state) {
  return invisible_paint(state->getFillOpacity(), state->getFillColorSpace(), state->getFillColor());
}

bool invisible_stroke(GfxState* state) {
  return invisible_paint(state->getStrokeOpacity(), state->getStrokeColorSpace(), state->getStrokeColor());
}

int weight_class(GfxFont::Weight w) {
  switch (w) {
    case GfxFont::W100:
      return 100;
    case GfxFont::W200:
      return 200;
    case GfxFont::W300:
      return 300;
    case GfxFont::W400:
      return 400;
    case GfxFont::W500:
      return 500;
    case GfxFont::W600:
      return 600;
    case GfxFont::W700:
      return 700;
    case GfxFont::W800:
      return 800;
    case GfxFont::W900:
      return 900;
    default:
      return 0;
  }
}

// An axis-aligned rectangle made of straight lines, as `re` and most generators
// draw a shaded cell or a thin rule; any other shape is not a table's paint.
std::optional<Box> rectangle_of(const GfxSubpath& sub, GfxState* state) {
  const int n = sub.getNumPoints();
  if (n < 4 || n > 5) return std::nullopt;
  double xs[5], ys[5];
  for (int i = 0; i < n; ++i) {
    if (sub.getCurve(i)) return std::nullopt;
    state->transform(sub.getX(i), sub.getY(i), &xs[i], &ys[i]);
  }
  const double x0 = *std::min_element(xs, xs + n), x1 = *std::max_element(xs, xs + n);
  const double y0 = *std::min_element(ys, ys + n), y1 = *std::max_element(ys, ys + n);
  constexpr double eps = 0.01;
  for (int i = 0; i < n; ++i) {
    const bool on_x = std::abs(xs[i] - x0) < eps || std::abs(xs[i] - x1) < eps;
    const bool on_y = std::abs(ys[i] - y0) < eps || std::abs(ys[i] - y1) < eps;
    if (!on_x || !on_y) return std::nullopt;
  }
  for (int i = 0; i < 4; ++i) {  // every side runs along an axis
    const int j = (i + 1) % n;
    if (std::abs(xs[i] - xs[j]) >= eps && std::abs(ys[i] - ys[j]) >= eps) return std::nullopt;
  }
  return Box{x0, y0, x1, y1};
}

// The pieces a path is made of, near enough: one per point.
std::uint64_t point_count(const GfxPath& path) {
  std::uint64_t points = 0;
  for (int s = 0; s < path.getNumSubpaths(); ++s)
    points += static_cast<std::uint64_t>(std::max(path.getSubpath(s)->getNumPoints(), 0));
  return points;
}

}  // namespace

PageCollector::PageCollector(PageBudget& budget)
    // Content order (raw) keeps poppler from building reading-order blocks and
    // flows that table finding redoes its own way; it is also much faster.
    : TextOutputDev(nullptr, nullptr, /*physLayoutA=*/false, /*fixedPitchA=*/0, /*rawOrderA=*/true), budget_(budget) {}

void PageCollector::startPage(int page_number, GfxState* state, XRef* xref) {
  TextOutputDev::startPage(page_number, state, xref);
  page_width_ = state ? state->getPageWidth() : 0;
  page_height_ = state ? state->getPageHeight() : 0;
  to_pdf_ = state ? back_to_user_space(state->getCTM()) : Transform{};
  rules_ = RuleCollector{};
  has_images_ = false;
  image_pixels_ = 0;
  image_boxes_.clear();
  // Learnt anew on every page, from the fonts the page itself selects: two
  // fonts of one name can differ in weight (files joined from several), and a
  // page must read the same whichever pages its document read before it, as
  // a long file's pages are read by several documents at once.
  style_by_font_.clear();
}

void PageCollector::add_image(GfxState* state, int width, int height) {
  if (!budget_.take_image()) return;
  has_images_ = true;
  image_pixels_ += static_cast<std::uint64_t>(std::max(width, 0)) * static_cast<std::uint64_t>(std::max(height, 0));
  // Icons, bullets and logos cannot make a page a scan, and a page of
  // thousands of them would only slow the coverage sum.
  const Box box = image_box(state);
  if (box.width() * box.height() >= kSmallestCountedImage * page_width_ * page_height_) image_boxes_.push_back(box);
}

void PageCollector::updateFont(GfxState* state) {
  TextOutputDev::updateFont(state);
  const GfxFont* font = state->getFont().get();
  if (!font || !font->getName()) return;
  const std::string& name = *font->getName();
  if (style_by_font_.contains(name)) return;
  const int flags = font->getFlags();
  FontStyle style = font_style(name, flags & fontBold, flags & fontItalic, weight_class(font->getWeight()));
  style.face = font_face(name, flags & fontSerif, flags & fontFixedWidth);
  style_by_font_.emplace(name, style);
}

void PageCollector::drawChar(GfxState* state, double x, double y, double dx, double dy, double origin_x,
                             double origin_y, CharCode code, int bytes, const Unicode* u, int u_len) {
  // Past the budget the character is dropped: the page is abandoned anyway,
  // and nothing more piles up before the reader stops.
  if (!budget_.take_character()) return;
  TextOutputDev::drawChar(state, x, y, dx, dy, origin_x, origin_y, code, bytes, u, u_len);
}

void PageCollector::stroke(GfxState* state) {
  if (invisible_stroke(state)) return;
  const GfxPath* path = state->getPath();
  if (!budget_.take_path_segments(point_count(*path))) return;
  const double width = state->getTransformedLineWidth();
  for (int s = 0; s < path->getNumSubpaths(); ++s) {
    const GfxSubpath* sub = path->getSubpath(s);
    const int n = sub->getNumPoints();
    Point previous;
    state->transform(sub->getX(0), sub->getY(0), &previous.x, &previous.y);
    for (int i = 1; i < n; ++i) {
      if (sub->getCurve(i)) {  // a Bézier curve: skip its control points, resume at its end
        i += 2;
        if (i >= n) break;
        state->transform(sub->getX(i), sub->getY(i), &previous.x, &previous.y);
        continue;
      }
      Point current;
      state->transform(sub->getX(i), sub->getY(i), &current.x, &current.y);
      rules_.add_segment(previous, current, width);
      previous = current;
    }
  }
}

void PageCollector::fill(GfxState* state) { add_filled_path(state); }
void PageCollector::eoFill(GfxState* state) { add_filled_path(state); }

void PageCollector::add_filled_path(GfxState* state) {
  if (invisible_fill(state)) return;
  const GfxPath* path = state->getPath();
  if (!budget_.take_path_segments(point_count(*path))) return;
  for (int s = 0; s < path->getNumSubpaths(); ++s) {
    if (auto box = rectangle_of(*path->getSubpath(s), state)) rules_.add_filled_rect(*box);
  }
}

void PageCollector::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                  bool interpolate, bool inline_image) {
  add_image(state, width, height);
  TextOutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inline_image);
}

void PageCollector::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                              GfxImageColorMap* color_map, bool interpolate, const int* mask_colors,
                              bool inline_image) {
  add_image(state, width, height);
  TextOutputDev::drawImage(state, ref, str, width, height, color_map, interpolate, mask_colors, inline_image);
}

void PageCollector::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                    GfxImageColorMap* color_map, bool interpolate, Stream* mask_str, int mask_width,
                                    int mask_height, bool mask_invert, bool mask_interpolate) {
  add_image(state, width, height);
  TextOutputDev::drawMaskedImage(state, ref, str, width, height, color_map, interpolate, mask_str, mask_width,
                                 mask_height, mask_invert, mask_interpolate);
}

void PageCollector::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                        GfxImageColorMap* color_map, bool interpolate, Stream* mask_str, int mask_width,
                                        int mask_height, GfxImageColorMap* mask_color_map, bool mask_interpolate) {
  add_image(state, width, height);
  TextOutputDev::drawSoftMaskedImage(state, ref, str, width, height, color_map, interpolate, mask_str, mask_width,
                                     mask_height, mask_color_map, mask_interpolate);
}

PageCollector::Collected PageCollector::take_page(int number) {
  Collected out;
  Page& page = out.page;
  page.number = number;
  page.width = page_width_;
  page.height = page_height_;
  page.has_images = has_images_;
  page.image_pixels = image_pixels_;
  page.image_cover = covered_fraction(image_boxes_, page.width, page.height);
  image_boxes_.clear();
  page.to_pdf = to_pdf_;

  {
    // The device's own text page, not takeText(): the device keeps feeding the
    // page it was built with, so a taken page would leave later pages empty.
    const std::unique_ptr<TextWordList> list = makeWordList();
    page.words.reserve(static_cast<std::size_t>(list->getLength()));
    for (int i = 0; i < list->getLength(); ++i) {
      const TextWord* tw = list->get(i);
      Word w;
      for (int c = 0; c < tw->getLength(); ++c) {
        const Unicode u = *tw->getChar(c);
        if (belongs_in_word(u)) append_utf8(w.text, static_cast<char32_t>(u));
      }
      if (w.text.empty()) continue;
      w.text = logical_order(w.text);
      tw->getBBox(&w.box.x0, &w.box.y0, &w.box.x1, &w.box.y1);
      // Text wholly off the page (outside the crop box) is not shown to a reader.
      if (w.box.x1 < 0 || w.box.y1 < 0 || w.box.x0 > page.width || w.box.y0 > page.height) continue;
      const int rotation = tw->getRotation() & 3;
      w.baseline = rotation % 2 == 0 ? tw->getBaseline() : w.box.y1;
      w.font_size = tw->getFontSize();
      if (const TextFontInfo* info = tw->getFontInfo(0)) {
        const GooString* name = info->getFontName();
        const auto known =
            name ? style_by_font_.find(std::string_view(name->c_str(), static_cast<std::size_t>(name->getLength())))
                 : style_by_font_.end();
        FontStyle style = known != style_by_font_.end() ? known->second
                                                        : font_style(name ? name->toStr() : std::string{},
                                                                     info->isBold(), info->isItalic(), 0);
        if (known == style_by_font_.end())
          style.face = font_face(name ? name->toStr() : std::string{}, info->isSerif(), info->isFixedWidth());
        w.bold = style.bold;
        w.italic = style.italic;
        w.face = style.face;
      }
      out.characters_by_rotation[static_cast<std::size_t>(rotation)] += tw->getLength();
      page.words.push_back(std::move(w));
    }
  }

  merge_overprinted_words(page.words);
  PageRules rules = rules_.finish(page.width, page.height);
  page.horizontal_rules = std::move(rules.horizontal);
  page.vertical_rules = std::move(rules.vertical);
  page.fills = std::move(rules.fills);
  rules_ = RuleCollector{};
  return out;
}

}  // namespace pallix::engine
