#include "ocr/page_words.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace pallix::engine {
namespace {

// How far a word's ink reaches above and below its baseline, in ems. A text
// layer's font size is the em; a recogniser's box hugs the ink, which for
// "was" is half an em tall and for "Total" nearer three quarters, so the em is
// estimated from the letters the word holds.
struct InkReach {
  double above = 0;
  double below = 0;
};

InkReach ink_reach(std::string_view text) {
  constexpr double kXHeight = 0.5, kCapHeight = 0.72, kBracketTop = 0.76;
  constexpr double kDescender = 0.21, kCommaDrop = 0.12;
  InkReach r{kXHeight, 0};
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      // Letters of other scripts (Arabic, CJK) fill most of the em.
      r.above = std::max(r.above, 0.8);
      r.below = std::max(r.below, 0.1);
    } else if (std::string_view("()[]{}|").find(ch) != std::string_view::npos) {
      r.above = std::max(r.above, kBracketTop);
      r.below = std::max(r.below, kDescender);
    } else if (std::string_view("gjpqy").find(ch) != std::string_view::npos) {
      r.below = std::max(r.below, kDescender);
    } else if (ch == ',' || ch == ';') {
      r.below = std::max(r.below, kCommaDrop);
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("bdfhklt$%&#@!?/\\'\"").find(ch) != std::string_view::npos) {
      r.above = std::max(r.above, kCapHeight);
    }
  }
  return r;
}

}  // namespace

std::vector<Word> words_on_page(const Recognition& recognition, const ImageOnPage& image) {
  std::vector<Word> out;
  if (image.pixel_width < 1 || image.pixel_height < 1 || !(image.page_width > 0) || !(image.page_height > 0))
    return out;
  const double sx = image.page_width / image.pixel_width;
  const double sy = image.page_height / image.pixel_height;
  out.reserve(recognition.words.size());
  for (const RecognisedWord& r : recognition.words) {
    Word w;
    w.text = r.text;
    w.box = {r.box.x0 * sx, r.box.y0 * sy, r.box.x1 * sx, r.box.y1 * sy};
    const double height = w.box.height();
    const InkReach reach = ink_reach(w.text);
    const double em = height / (reach.above + reach.below);
    w.font_size = height > 0 ? em : 0;
    w.baseline = w.box.y1 - reach.below * em;
    out.push_back(std::move(w));
  }
  return out;
}

}  // namespace pallix::engine
