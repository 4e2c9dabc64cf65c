#include "rule_removal.h"

#include <algorithm>

namespace PallixVision {
namespace {

// A rule is at least a thirtieth of the page long (about 7 mm across an A4
// page): longer than any stroke of body text, and shorter than the lines
// that rule a table column or underline a total.
constexpr l_int32 ruleFraction = 30;
constexpr l_int32 shortestRule = 25;
// Dark bars thicker than this (about 1.5 mm at 300 dpi on A4) are filled
// headings or shading with text inside, not rules: they stay.
constexpr l_int32 thickestRuleFraction = 200;
constexpr l_int32 thinnestBar = 4;

// The foreground of a long thin kind of line: lines of at least `length`
// along the axis, without the bars that are also `thickness` across it.
OwnedPix thinLines(Pix* binary, l_int32 length, l_int32 thickness, bool horizontal) {
    const l_int32 w = horizontal ? length : 1;
    const l_int32 h = horizontal ? 1 : length;
    OwnedPix lines(pixOpenBrick(nullptr, binary, w, h));
    if (!lines) return nullptr;
    OwnedPix bars(pixOpenBrick(nullptr, lines.get(), horizontal ? length : thickness,
                               horizontal ? thickness : length));
    if (!bars) return nullptr;
    // Grown back by the bar's own reach, so its rim is not taken for a rule.
    pixDilateBrick(bars.get(), bars.get(), 3, 3);
    pixSubtract(lines.get(), lines.get(), bars.get());
    return lines;
}

}  // namespace

OwnedPix withoutRules(Pix* grey) {
    const l_int32 width = pixGetWidth(grey);
    const l_int32 height = pixGetHeight(grey);
    const l_int32 across = std::max(shortestRule, width / ruleFraction);
    const l_int32 down = std::max(shortestRule, height / ruleFraction);
    const l_int32 thickness = std::max(thinnestBar, std::max(width, height) / thickestRuleFraction);
    if (width < across || height < down) return OwnedPix(pixCopy(nullptr, grey));

    // One Otsu threshold for the whole page: rules are ink, shading is not.
    Pix* binaryRaw = nullptr;
    if (pixOtsuAdaptiveThreshold(grey, width, height, 0, 0, 0.0f, nullptr, &binaryRaw) != 0) {
        return nullptr;
    }
    OwnedPix binary(binaryRaw);

    OwnedPix rules = thinLines(binary.get(), across, thickness, true);
    OwnedPix columns = thinLines(binary.get(), down, thickness, false);
    if (!rules || !columns) return nullptr;
    pixOr(rules.get(), rules.get(), columns.get());
    // Anti-aliased edges of a rule are lighter than the threshold; take them too.
    pixDilateBrick(rules.get(), rules.get(), 3, 3);

    OwnedPix cleaned(pixCopy(nullptr, grey));
    if (!cleaned || pixSetMasked(cleaned.get(), rules.get(), 255) != 0) return nullptr;
    return cleaned;
}

}  // namespace PallixVision
