#include "rule_removal.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace PallixVision {
namespace {

// A rule is at least this many times as long as a typical character is
// tall: longer than any stroke of text (headings included) and shorter than
// the lines that rule a table column or underline a total.
constexpr l_int32 ruleToCharacter = 4;
// Dark bars thicker than a third of a character are filled headings or
// shading with text inside, not rules: they stay.
constexpr l_int32 barToCharacter = 3;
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

  OwnedPix rules = thinLines(binary.get(), length, thickness, true);
  OwnedPix columns = thinLines(binary.get(), length, thickness, false);
  if (!rules || !columns) return nullptr;
  pixOr(rules.get(), rules.get(), columns.get());
  // The anti-aliased edges of a rule are lighter than the threshold; take them too.
  pixDilateBrick(rules.get(), rules.get(), 3, 3);

  OwnedPix cleaned(pixCopy(nullptr, grey));
  if (!cleaned || pixSetMasked(cleaned.get(), rules.get(), 255) != 0) return nullptr;
  return cleaned;
}

}  // namespace PallixVision
