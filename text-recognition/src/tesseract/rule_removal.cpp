#include "rule_removal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace PallixVision {
namespace {

// A rule is at least this many times as long as a typical character is
// tall: longer than any stroke of text (headings included) and shorter than
// the lines that rule a table column or underline a total.
constexpr l_int32 ruleToCharacter = 4;
// Dark bars thicker than half a character are filled headings or shading
// with text inside, not rules: they stay. A heavy column rule of a scan is
// thinner; left in, it reads as a "]" or a "9" stuck to the figures beside it.
constexpr l_int32 barToCharacter = 2;
// Components smaller than this are specks, not characters.
constexpr l_int32 speck = 4;

// The median height of the page's ink components, which is the height of a
// typical character on a page of text; nothing when there is no ink.
std::optional<l_int32> typicalCharacterHeight(Pix* binary) {
  Boxa* boxesRaw = pixConnCompBB(binary, 8);
  if (boxesRaw == nullptr) return std::nullopt;
  std::unique_ptr<Boxa, void (*)(Boxa*)> boxes(boxesRaw, [](Boxa* b) { boxaDestroy(&b); });
  std::vector<l_int32> heights;
  const l_int32 count = boxaGetCount(boxes.get());
  for (l_int32 i = 0; i < count; ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    if (boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h) == 0 && h >= speck) heights.push_back(h);
  }
  if (heights.empty()) return std::nullopt;
  auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
  std::ranges::nth_element(heights, middle);
  return *middle;
}

// The foreground of a long thin kind of line: lines of at least `length`
// along the axis, without the bars that are also `thickness` across it.
OwnedPix thinLines(Pix* binary, l_int32 length, l_int32 thickness, bool horizontal) {
  OwnedPix lines(pixOpenBrick(nullptr, binary, horizontal ? length : 1, horizontal ? 1 : length));
  if (!lines) return nullptr;
  OwnedPix bars(pixOpenBrick(nullptr, lines.get(), horizontal ? length : thickness, horizontal ? thickness : length));
  if (!bars) return nullptr;
  // Grown a little, so the rim of a bar is not taken for a rule.
  pixDilateBrick(bars.get(), bars.get(), 3, 3);
  pixSubtract(lines.get(), lines.get(), bars.get());
  return lines;
}

// The page's turn is measured only when it is clear: Leptonica's
// confidence is the ratio of the best alignment score to the average,
// and pages of text score well above this.
constexpr l_float32 minSkewConfidence = 3.0f;
// Turns smaller than this (degrees) keep a rule within a pixel row along
// the length of a long one at 300 dpi.
constexpr l_float32 negligibleTurn = 0.05f;
constexpr l_float32 radiansPerDegree = 3.14159265f / 180.0f;

// The turn (radians, as pixRotate takes it) that sets the page's lines
// level; 0 when the page is level or its turn is not clear.
l_float32 levellingTurn(Pix* binary) {
  l_float32 degrees = 0, confidence = 0;
  if (pixFindSkew(binary, &degrees, &confidence) != 0) return 0;
  if (confidence < minSkewConfidence || std::abs(degrees) < negligibleTurn) return 0;
  return degrees * radiansPerDegree;
}

// Most of a page is bare paper, so its median grey is the paper's shade.
l_uint32 paperShade(Pix* grey) {
  constexpr l_int32 sampledEvery = 4;  // pixels apart, both ways
  l_uint32 median = 255;
  if (pixGetRankValue(grey, sampledEvery, 0.5f, &median) != 0) return 255;
  return median;
}

}  // namespace

OwnedPix withoutRules(Pix* grey) {
  const l_int32 width = pixGetWidth(grey);
  const l_int32 height = pixGetHeight(grey);
  if (width < 16 || height < 16) return OwnedPix(pixCopy(nullptr, grey));

  // One Otsu threshold for the whole page: rules are ink, light shading is not.
  Pix* binaryRaw = nullptr;
  if (pixOtsuAdaptiveThreshold(grey, width, height, 0, 0, 0.0f, nullptr, &binaryRaw) != 0) {
    return nullptr;
  }
  OwnedPix binary(binaryRaw);
  const std::optional<l_int32> character = typicalCharacterHeight(binary.get());
  if (!character) return OwnedPix(pixCopy(nullptr, grey));
  const l_int32 length = ruleToCharacter * *character;
  const l_int32 thickness = std::max<l_int32>(2, *character / barToCharacter);
  if (width < length && height < length) return OwnedPix(pixCopy(nullptr, grey));

  // Rules are looked for on the page turned level: on a scan turned a
  // degree or two a rule's pixel rows are shorter than a rule, so it would
  // stay in stair-steps that tie the lines of text above and below together.
  const l_float32 turn = levellingTurn(binary.get());
  OwnedPix level(turn != 0 ? pixRotate(binary.get(), turn, L_ROTATE_SAMPLING, L_BRING_IN_WHITE, 0, 0)
                           : pixClone(binary.get()));
  if (!level) return nullptr;
  OwnedPix rules = thinLines(level.get(), length, thickness, true);
  OwnedPix columns = thinLines(level.get(), length, thickness, false);
  if (!rules || !columns) return nullptr;
  pixOr(rules.get(), rules.get(), columns.get());
  if (turn != 0) {
    rules.reset(pixRotate(rules.get(), -turn, L_ROTATE_SAMPLING, L_BRING_IN_WHITE, 0, 0));
    if (!rules) return nullptr;
  }
  // The anti-aliased edges of a rule are lighter than the threshold, and a
  // scan blurs them wider; left behind they read as bits of underline below
  // the figures and pull lines apart. Two pixels either side take them.
  pixDilateBrick(rules.get(), rules.get(), 5, 5);

  // Painted over in the paper's own shade: on a greyish scan a white stroke
  // is an edge of its own, and Tesseract's threshold, set between the white
  // and the paper, then takes the paper for ink.
  OwnedPix cleaned(pixCopy(nullptr, grey));
  if (!cleaned || pixSetMasked(cleaned.get(), rules.get(), paperShade(grey)) != 0) return nullptr;
  return cleaned;
}

}  // namespace PallixVision
