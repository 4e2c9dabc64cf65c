// Light text on dark fills: the header bars of statements and tables,
// printed white on a dark band. The recogniser's threshold turns such a band
// into one block of ink and its page layout takes that for a picture, so the
// column heads are lost (and with them what tells a percent column from an
// amount). The bands are turned light with dark text before the page is read.
#pragma once

#include <cstdint>

namespace pallix::engine {

// What counts as a dark fill, in points (the image's own resolution turns
// them into pixels, so 200 and 300 dpi scans read alike).
struct DarkFillSettings {
  // Pixels darker than this (0 black to 255 white) may be a fill: a band of
  // mid grey, noisy on a scan, is darker throughout; light shading behind
  // black text is not.
  int fill_level = 190;
  // Ink thinner than this across is a stroke of a letter or a rule; a fill
  // is wider and taller.
  double stroke = 3;
  // White letters inside a fill are narrower than this; closing the fill
  // over them takes them in.
  double letter_gap = 4;
  // A fill holds somewhere a solid square this wide (the margin of a band
  // around its text); the strokes of even large bold type do not.
  double solid = 5;
};

// Turns every dark fill of the BGRX image that carries lighter text white,
// and its text dark (the fill's pixels inverted and stretched so that the
// fill's own shade becomes white), in place. `pixels_per_point` is the
// image's resolution.
void lighten_dark_fills(std::uint8_t* bgrx, int width, int height, int bytes_per_row, double pixels_per_point,
                        const DarkFillSettings& settings = {});

}  // namespace pallix::engine
