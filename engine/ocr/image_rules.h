// A scan's ruling lines, found in its pixels: what a text page's drawn rules
// give layout (cell borders, the rule over a subtotal), a scan shows only as
// long thin runs of ink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "model/page.h"
#include "ocr/text_recogniser.h"

namespace pallix::engine {

// What counts as a rule in a page image, in points (converted to pixels by
// the image's own resolution, so 200 and 300 dpi scans read alike).
struct ImageRuleSettings {
  // Pixels darker than this (0 black to 255 white) are ink; a thin rule
  // blurred by the scanner stays darker than this along its middle.
  int ink_level = 160;
  // A rule is at least this long: the width of one amount, the shortest rule
  // a statement draws (over a subtotal). Strokes of letters are far shorter.
  double min_length = 30;
  // Gaps this short along a rule are the scanner's dropouts, not its end.
  double max_gap = 1.2;
  // Ink thicker than this across is a filled bar or a line of bold text
  // whose letters run together, not a rule.
  double max_thickness = 2.5;
};

struct ImageRules {
  // Boxes in page points (top-left origin) about each rule's middle, as
  // level (or upright) as the page's lines once their slope is taken out.
  std::vector<Box> horizontal;
  std::vector<Box> vertical;
};

// The ink of a page image, one byte a pixel (1 where darker than the ink
// level). Taken before the speck filter: a hairline rule one pixel thick is
// the kind of thin ink that filter removes.
class InkMap {
 public:
  InkMap() = default;
  explicit InkMap(const PagePixels& pixels, const ImageRuleSettings& settings = {});

  // The same ink once the page is turned clockwise by `quarter_turns`.
  InkMap turned(int quarter_turns) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ &&
           ink_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  }

 private:
  std::vector<std::uint8_t> ink_;
  int width_ = 0;
  int height_ = 0;
};

// The rules of `ink`, a page `page_width` points wide, whose text runs at
// `slope` (dy per dx, the scan's turn): horizontal rules are looked for along
// that slope and vertical ones across it.
ImageRules rules_in_image(const InkMap& ink, double page_width, double slope,
                          const ImageRuleSettings& settings = {});

// The words without those that are a stretch of one of `rules` read as text:
// a "]" or "|" where a column rule runs through a line, a "_" or "~" along a
// row rule. Figures and letters stay whatever they sit on; a mark stuck to a
// word's edge where a column rule runs ("‘Kerala", "439]") is taken off it.
std::vector<Word> words_off_rules(std::vector<Word> words, const ImageRules& rules, double slope);

}  // namespace pallix::engine
