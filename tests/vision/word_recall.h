// How closely recognised words match a page's own text layer: the share of
// the layer's words found at their place, and of those, the share whose box
// fits the layer's box.
#pragma once

#include "json_reader.h"
#include "page_pixels.h"

#include <string>
#include <vector>

namespace VisionTest {

struct PageWord {
  std::string text;
  double x0 = 0, x1 = 0, top = 0, bottom = 0;
};

// Lines of text, x0, x1, top, bottom (tab-separated, pixels).
std::vector<PageWord> loadWords(const std::string& tsvPath);

// The "words" of a recognition answer.
std::vector<PageWord> answerWords(const JsonValue& answer);

struct Score {
  std::size_t expected = 0;  // words of the text layer with letters or digits
  std::size_t found = 0;     // of those, recognised with the same text at the same place
  std::size_t fitting = 0;   // of those, with the box within tolerance

  double recall() const { return expected ? double(found) / double(expected) : 1.0; }
  double boxShare() const { return found ? double(fitting) / double(found) : 1.0; }
};

// Texts compare with surrounding punctuation stripped. The layer's box runs
// from the font's ascent to its descent and over each glyph's full advance
// (a final digit 1 adds some 10 pixels of blank at 300 dpi), while a
// recogniser's box hugs the ink; so a box fits when it lies inside the
// layer's box grown by `tolerance` and each of its edges is within
// `tolerance` pixels of the ink inside the layer's box on `page`.
Score scoreWords(const std::vector<PageWord>& expected, const std::vector<PageWord>& recognised, const BgrxPage& page,
                 double tolerance = 5.0);

// For a page whose words stand elsewhere than the layer's (a rotated scan of
// the page): the share of the layer's words recognised anywhere, each
// recognised word counting once. Only `found` and `expected` are set.
Score scoreTexts(const std::vector<PageWord>& expected, const std::vector<PageWord>& recognised);

}  // namespace VisionTest
