#include "ocr/page_turn.h"

#include <algorithm>
#include <cstring>

namespace pallix::engine {
namespace {

// Words of one or two characters ("1", "of", "%") are as tall as wide either
// way up; longer ones show which way the line runs.
constexpr int kShortestTelling = 3;
// Text on its side reads as tall words (measured: from half to nearly all of
// the long words on statement pages turned a quarter, the rest read across
// the lines as level scraps); an upright page has none but the odd turned
// column head, stamp or rule mark.
constexpr double kSidewaysShare = 0.3;
// Upright scans of statements, even blurred JPEGs at 200 dpi, read at a mean
// confidence near 0.9; upside down the same pages read at 0.3 to 0.4.
constexpr double kDoubtfulConfidence = 0.6;
// Below this many telling characters a page says too little to turn it on.
constexpr int kFewestTelling = 20;
// A turned reading must give layout at least this many times the confident
// level characters the upright one did (measured: four times and more on
// pages that were turned).
constexpr double kClearlyBetter = 2.0;

int characters_in(const std::string& text) {
  int n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;  // UTF-8 lead bytes
  return n;
}

bool sideways(const ReadingQuality& q) {
  return q.long_word_characters >= kFewestTelling && q.tall_word_characters > kSidewaysShare * q.long_word_characters;
}

}  // namespace

ReadingQuality reading_quality(const Recognition& recognition) { return reading_quality(recognition, -1e300, 1e300); }

ReadingQuality reading_quality(const Recognition& recognition, double top, double bottom) {
  ReadingQuality q;
  double weighted = 0;
  int characters = 0;
  for (const RecognisedWord& w : recognition.words) {
    // Words read down a line can come without a box of their own: they tell
    // nothing of the line's direction.
    if (w.box.empty()) continue;
    const double middle = (w.box.y0 + w.box.y1) / 2;
    if (middle < top || middle >= bottom) continue;
    const int n = characters_in(w.text);
    characters += n;
    weighted += n * w.confidence;
    const bool tall = w.box.height() > w.box.width();
    if (n >= kShortestTelling) {
      q.long_word_characters += n;
      if (tall) q.tall_word_characters += n;
    }
    if (!tall || n < kShortestTelling) q.level_characters += n * w.confidence;
  }
  q.confidence = characters > 0 ? weighted / characters : 0;
  return q;
}

std::vector<int> turns_worth_trying(const ReadingQuality& upright) {
  if (upright.long_word_characters < kFewestTelling) return {};
  if (sideways(upright)) return {1, 3};
  if (upright.confidence < kDoubtfulConfidence) return {2};
  return {};
}

bool reads_better_turned(const ReadingQuality& turned, const ReadingQuality& upright) {
  return !sideways(turned) && turned.long_word_characters >= kFewestTelling &&
         turned.level_characters > kClearlyBetter * upright.level_characters;
}

PagePixels band_of(const PagePixels& page, int top, int bottom) {
  top = std::clamp(top, 0, page.height);
  bottom = std::clamp(bottom, top, page.height);
  return {page.bgrx + static_cast<std::size_t>(top) * static_cast<std::size_t>(page.bytes_per_row), page.width,
          bottom - top, page.bytes_per_row};
}

TurnedPixels::TurnedPixels(const PagePixels& page, int quarter_turns) {
  const int turns = ((quarter_turns % 4) + 4) % 4;
  const int w = page.width, h = page.height;
  width_ = turns % 2 ? h : w;
  height_ = turns % 2 ? w : h;
  bgrx_.resize(static_cast<std::size_t>(4) * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = page.bgrx + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.bytes_per_row);
    for (int x = 0; x < w; ++x) {
      const auto [tx, ty] = turned_place(x, y, w, h, turns);
      std::memcpy(&bgrx_[4 * (static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(tx))],
                  row + 4 * static_cast<std::size_t>(x), 4);
    }
  }
}

}  // namespace pallix::engine
