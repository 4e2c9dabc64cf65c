// Scans fed into the scanner sideways or upside down. Whether a page needs a
// quarter turn is told by how the recogniser read it upright: text on its side
// comes back as tall words (the recogniser reads it as vertical lines), text
// upside down as words it has little confidence in. Upright pages, the rule,
// are never read twice for this when they read well.
#pragma once

#include <cstdint>
#include <vector>

#include "ocr/recognition.h"
#include "ocr/text_recogniser.h"

namespace pallix::engine {

// How well one reading of a page went.
struct ReadingQuality {
  // Characters read on level lines, each counted by its line's confidence:
  // what a reading gives layout to work with.
  double level_characters = 0;
  // Characters of words longer than two, and of those the ones in words
  // taller than wide (text read down the page).
  int long_word_characters = 0;
  int tall_word_characters = 0;
  double confidence = 0;  // mean over the characters read, 0 to 1
};

ReadingQuality reading_quality(const Recognition& recognition);

// The same over the words whose middle lies between pixel rows `top` and `bottom`.
ReadingQuality reading_quality(const Recognition& recognition, double top, double bottom);

// Rows `top` to `bottom` of a page image, as an image of their own (not copied).
PagePixels band_of(const PagePixels& page, int top, int bottom);

// Clockwise quarter turns worth reading the page at, given its upright
// reading: none for a page that reads well.
std::vector<int> turns_worth_trying(const ReadingQuality& upright);

// Whether a turned reading is so much better than the upright one that the
// page must have been turned: a page that reads upright stays so.
bool reads_better_turned(const ReadingQuality& turned, const ReadingQuality& upright);

// A page image turned clockwise by `quarter_turns` (0 to 3), in memory of its own.
// Where pixel (x, y) of a w × h image lands once the image is turned
// clockwise by `turns` quarters (0 to 3).
struct PixelPlace {
  int x = 0, y = 0;
};
inline PixelPlace turned_place(int x, int y, int w, int h, int turns) {
  switch (turns) {
    case 1: return {h - 1 - y, x};
    case 2: return {w - 1 - x, h - 1 - y};
    case 3: return {y, w - 1 - x};
    default: return {x, y};
  }
}

class TurnedPixels {
 public:
  TurnedPixels(const PagePixels& page, int quarter_turns);
  PagePixels pixels() const { return {bgrx_.data(), width_, height_, 4 * width_}; }

 private:
  std::vector<std::uint8_t> bgrx_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace pallix::engine
