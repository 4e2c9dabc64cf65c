// Recognised words placed on the page: from image pixels to page points.
#pragma once

#include <vector>

#include "model/page.h"
#include "ocr/recognition.h"

namespace pallix::engine {

// The size of the rendered image and of the page it shows (points, upright).
struct ImageOnPage {
  int pixel_width = 0;
  int pixel_height = 0;
  double page_width = 0;
  double page_height = 0;
};

// Words with boxes in page points (top-left origin), a baseline and a font
// size estimated from the ink the box hugs, as a PDF's text layer would give
// them. Every recognised word is kept, whatever its confidence: a faint
// amount is better shown as read than silently dropped. Only table rules read
// as '|' or '_' at a word's ends are taken off.
std::vector<Word> words_on_page(const Recognition& recognition, const ImageOnPage& image);

// How far the middle of a dash sits above the baseline, in ems (half the
// x-height, where the minus of a figure is drawn).
constexpr double kDashAxis = 0.27;

// The em of most words of the page (points), for marks whose box does not
// show it; 0 when no word has letters or digits.
double usual_em(const std::vector<Word>& words);

}  // namespace pallix::engine
