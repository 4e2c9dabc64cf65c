// Turns the main pass's lines into word records in image pixels.
#pragma once

#include "answer.h"
#include "recognition_service.h"

#include <vector>

namespace PallixVision {

// One record per maximal run of non-whitespace grapheme clusters of each
// line's best candidate, lines in the service's order. A word's box is the
// box of its text range, or its line's box when the service has none.
std::vector<WordRecord> collectWords(const std::vector<RecognisedLine>& lines, std::int32_t width, std::int32_t height);

// A normalised bottom-left box in pixels from the top-left corner; neither
// rounded nor clamped.
WordRecord placeWord(std::string text, double confidence, const NormalisedBox& box, std::int32_t width,
                     std::int32_t height);

}  // namespace PallixVision
