// How much work one page may cost before it is skipped. A real page stays far
// below every limit (the densest statement or table page seen shows some 6,000
// characters and runs some 50,000 operators); a page whose content inflates to
// millions of operations would otherwise cost gigabytes of memory and minutes,
// and stop the rest of the document from being converted.
#pragma once

#include <chrono>
#include <cstdint>

namespace pallix::engine {

struct PageLimits {
  // Characters the page's text shows. Each is kept until the page ends (with
  // its box, font and place in a word, a few hundred bytes), and table finding
  // works over the words they make.
  std::uint64_t characters = 200'000;
  // Straight pieces of the paths the page strokes or fills: each is a candidate
  // rule or shaded cell, kept until the page ends.
  std::uint64_t path_segments = 500'000;
  // Images the page draws; each leaves a box behind for the scan test.
  std::uint64_t images = 50'000;
  // Pixels of all the images the page draws, counted as stored in the PDF. A
  // page read by text recognition is drawn whole, which decodes every one of
  // them; a full-page colour scan at 600 dpi holds about 35 million.
  std::uint64_t image_pixels = 400'000'000;
  // Content operators run, counted in the reader's own steps (it looks in
  // every few operators). Each costs time, and a path being built keeps every
  // piece until it is drawn (some 150 bytes an operator); the busiest page seen
  // runs about 50,000.
  std::uint64_t operators = 2'000'000;
  // Time spent reading the page, or drawing it for text recognition.
  std::chrono::steady_clock::duration time = std::chrono::seconds(60);
};

}  // namespace pallix::engine
