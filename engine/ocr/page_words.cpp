#include "ocr/page_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

double median(std::vector<double> v) {
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// The recogniser gives a flat list, line after line; the words of one line
// share its confidence and run left to right.
bool same_line(const RecognisedWord& a, const RecognisedWord& b) {
  const double overlap = std::min(a.box.y1, b.box.y1) - std::max(a.box.y0, b.box.y0);
  return a.confidence == b.confidence && b.box.x0 >= a.box.x0 && overlap > 0;
}

// On a blurred or speckled scan a word's box can take in specks or the
// descenders of the line above and grow to twice its neighbours' height. A
// line's words share one em (their median) and one baseline, a straight line
// through their own baselines fitted by the median of pairwise slopes, so a
// few bad boxes do not move it and the slight turn of a scan is kept for
// layout to measure. A box reaching beyond the line's band is cut back to it.
void settle_line(std::vector<Word>& words, std::size_t first, std::size_t last) {
  if (last - first < 3) return;
  std::vector<double> ems, slopes;
  for (std::size_t i = first; i < last; ++i) {
    ems.push_back(words[i].font_size);
    for (std::size_t j = i + 1; j < last; ++j) {
      const double dx = words[j].box.cx() - words[i].box.cx();
      if (dx > 0) slopes.push_back((words[j].baseline - words[i].baseline) / dx);
    }
  }
  const double em = median(ems);
  if (!(em > 0) || slopes.empty()) return;
  const double slope = median(slopes);
  std::vector<double> offsets;
  for (std::size_t i = first; i < last; ++i) offsets.push_back(words[i].baseline - slope * words[i].box.cx());
  const double offset = median(offsets);
  for (std::size_t i = first; i < last; ++i) {
    Word& w = words[i];
    const double baseline = offset + slope * w.box.cx();
    const double top = baseline - 0.95 * em, bottom = baseline + 0.3 * em;
    w.box.y0 = std::clamp(w.box.y0, top, bottom);
    w.box.y1 = std::clamp(w.box.y1, w.box.y0, bottom);
    w.baseline = baseline;
    w.font_size = em;
  }
}

}  // namespace

std::vector<Word> words_on_page(const Recognition& recognition, const ImageOnPage& image) {
  std::vector<Word> out;
  if (image.pixel_width < 1 || image.pixel_height < 1 || !(image.page_width > 0) || !(image.page_height > 0))
    return out;
  const double sx = image.page_width / image.pixel_width;
  const double sy = image.page_height / image.pixel_height;
  const auto& found = recognition.words;
  out.reserve(found.size());
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const RecognisedWord& r = found[i];
    if (i > 0 && !same_line(found[i - 1], r)) {
      settle_line(out, line_start, i);
      line_start = i;
    }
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
  settle_line(out, line_start, found.size());
  return out;
}

}  // namespace pallix::engine
