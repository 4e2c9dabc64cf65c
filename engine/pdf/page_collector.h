// Poppler output device that keeps what table finding needs from one page: the
// words with their boxes and type, the ruling lines and the shaded boxes.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <poppler/TextOutputDev.h>

#include "model/page.h"
#include "pdf/font_style.h"
#include "pdf/page_budget.h"
#include "pdf/ruling.h"

namespace pallix::engine {

class PageCollector : public TextOutputDev {
 public:
  // Every page is read against `budget`, which must outlive the collector.
  explicit PageCollector(PageBudget& budget);

  // Paths and images matter here, unlike in a plain text extraction.
  bool needNonText() override { return true; }
  // Shadings and pattern tiles are drawn by the device itself when it says it
  // can; saying so and drawing nothing spares thousands of tiny fills that are
  // neither rules nor cells.
  bool useTilingPatternFill() override { return true; }
  bool useShadedFills(int) override { return true; }
  bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int, int, int, double,
                         double) override {
    return true;
  }
  bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return true; }
  bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
  bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override { return true; }
  bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override { return true; }
  bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return true; }

  void startPage(int page_number, GfxState* state, XRef* xref) override;
  void updateFont(GfxState* state) override;
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double origin_x, double origin_y,
                CharCode code, int bytes, const Unicode* u, int u_len) override;
  void stroke(GfxState* state) override;
  void fill(GfxState* state) override;
  void eoFill(GfxState* state) override;
  void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert, bool interpolate,
                     bool inline_image) override;
  void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* color_map,
                 bool interpolate, const int* mask_colors, bool inline_image) override;
  void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* color_map,
                       bool interpolate, Stream* mask_str, int mask_width, int mask_height, bool mask_invert,
                       bool mask_interpolate) override;
  void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                           GfxImageColorMap* color_map, bool interpolate, Stream* mask_str, int mask_width,
                           int mask_height, GfxImageColorMap* mask_color_map, bool mask_interpolate) override;

  struct Collected {
    Page page;
    // Characters per text direction on the page (0: upright, 1: 90°, 2: 180°,
    // 3: 270°), to tell a page set sideways from a table with a turned heading.
    std::array<int, 4> characters_by_rotation{};
  };
  // Everything gathered since the page started; the device is ready for the next page.
  Collected take_page(int number);

 private:
  void add_filled_path(GfxState* state);
  void add_image(GfxState* state, int width, int height);

  // Images smaller than this share of the page are left out of its coverage.
  static constexpr double kSmallestCountedImage = 0.001;

  PageBudget& budget_;
  double page_width_ = 0;
  double page_height_ = 0;
  Transform to_pdf_;
  RuleCollector rules_;
  bool has_images_ = false;
  std::uint64_t image_pixels_ = 0;
  std::vector<Box> image_boxes_;  // where this page's images were drawn, upright points
  // Bold and italic by font name, learnt as the page selects its fonts: the
  // weight and flags live on the font object, which the finished words no
  // longer reach.
  std::map<std::string, FontStyle, std::less<>> style_by_font_;
};

}  // namespace pallix::engine
