// Dashes standing alone on a scan: the nil "-" of an amount column, or the
// minus set apart from its figure. The recogniser's page layout takes a short
// bar with nothing near it for noise and drops it, so a row of nil amounts
// comes out as a bare label, is taken for a wrapped line and merges with the
// next row. They are found in the ink instead.
#pragma once

#include <vector>

#include "model/page.h"
#include "ocr/image_rules.h"

namespace pallix::engine {

// What counts as a lone dash, in ems of the page's usual type.
struct LoneDashSettings {
  // A hyphen at least, an em dash at most (a longer bar is a rule).
  double min_length = 0.2;
  double max_length = 1.1;
  // A dash is a stroke thick, and clearly longer than thick.
  double max_thickness = 0.2;
  double min_elongation = 1.8;
  // Share of its box the bar's ink fills: a dash is solid, a smudge or a
  // curl of a letter is not.
  double min_fill = 0.6;
  // Clear paper beside and above or below it: what sits closer belongs to
  // the same word (a hyphen, a dash in "2004-2005"), which the recogniser
  // does read.
  double clear_beside = 0.3;
  double clear_above = 0.35;
  // How far off the middle of some word's line (its dash height) the dash
  // may lie: a dash belongs to a line of text, a bar in a picture does not.
  double off_line = 0.3;
};

// Words "-" for the lone dashes of `ink`, the page image the `words` were
// read from (a page `page_width` points wide whose lines run at `slope`).
// Dashes that overlap a word already read are not repeated.
std::vector<Word> lone_dashes(const InkMap& ink, double page_width, double slope, const std::vector<Word>& words,
                              const LoneDashSettings& settings = {});

}  // namespace pallix::engine
