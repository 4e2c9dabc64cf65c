// What libpallixvision read on one page image, in the image's own pixels.
#pragma once

#include <string>
#include <vector>

#include "model/geometry.h"

namespace pallix::engine {

struct RecognisedWord {
  std::string text;
  Box box;                // pixels from the image's top-left corner; the box hugs the ink
  double confidence = 0;  // 0 to 1, shared by every word of one recognised line
};

struct Recognition {
  std::vector<RecognisedWord> words;  // in the recogniser's reading order
  int probed = 0;                     // lines the Arabic-only probe found
  int arabic = 0;                     // of those, lines that are mostly Arabic

  // Most of the page's lines are Arabic: read in a Latin script it gives nonsense.
  bool mostly_arabic() const { return probed > 0 && 2 * arabic >= probed; }
};

}  // namespace pallix::engine
