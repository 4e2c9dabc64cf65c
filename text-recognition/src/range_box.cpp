/*
 * Grows one box over the glyphs that a byte range touches, taking each glyph whole even when the
 * range covers only part of it.
 */
#include "recognition_service.h"

#include <algorithm>

namespace PallixVision {

std::optional<NormalisedBox> rangeBox(const Candidate& candidate, std::size_t begin, std::size_t end) {
  std::optional<NormalisedBox> united;
  for (const Glyph& glyph : candidate.glyphs) {
    // Ends are exclusive, so ranges that only meet do not overlap: glyph [3, 5) is outside [5, 8).
    if (glyph.end <= begin || glyph.begin >= end) continue;
    if (!united) {
      united = glyph.box;
      continue;
    }
    united->minX = std::min(united->minX, glyph.box.minX);
    united->maxX = std::max(united->maxX, glyph.box.maxX);
    united->minY = std::min(united->minY, glyph.box.minY);
    united->maxY = std::max(united->maxY, glyph.box.maxY);
  }
  return united;
}

}  // namespace PallixVision
