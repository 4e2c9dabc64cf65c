#include "ocr/page_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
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

// A table's rules that touch a word come back as '|' or '_' stuck to it
// ("15,520,726|", "_Punjab"), and a stretch of rule on its own as a word of
// them. Neither is text of the page.
bool rule_mark(char c) { return c == '|' || c == '_'; }

// The word without rule marks at its ends, its box narrowed by their share
// of the text; nothing when the word is all rule.
std::optional<RecognisedWord> without_rule_marks(const RecognisedWord& r) {
  const std::string_view t = r.text;
  std::size_t first = 0, last = t.size();
  while (first < last && rule_mark(t[first])) ++first;
  while (last > first && rule_mark(t[last - 1])) --last;
  if (first == last) return std::nullopt;
  RecognisedWord kept = r;
  if (first == 0 && last == t.size()) return kept;
  const double per_char = r.box.width() / static_cast<double>(t.size());
  kept.text = std::string(t.substr(first, last - first));
  kept.box.x0 += per_char * static_cast<double>(first);
  kept.box.x1 -= per_char * static_cast<double>(t.size() - last);
  return kept;
}

// A dash, minus, rule or equals sign on its own: ink about the middle of the
// x-height, above the baseline.
bool dash_like(std::string_view text) {
  if (text == "\u2013" || text == "\u2014" || text == "\u2212") return true;
  return !text.empty() && text.find_first_not_of("-=~_") == std::string_view::npos;
}

// Marks that hold no letter or digit ("-", ".", "=") are too small for their
// box to tell the type size; a dash alone is not even on its baseline.
bool only_marks(std::string_view text) {
  if (dash_like(text)) return true;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 || std::isalnum(c)) return false;
  }
  return true;
}

// Ink flatter than this share of the page's em is a dash or a rule, however
// the recogniser read it (an "a" or a "w" for a nil dash).
constexpr double kFlatInk = 0.25;

// Marks take the page's usual size, and a lone dash a baseline below its
// ink: sized by their own box, a minus split from its figure would start a
// line of its own and pull the row it belongs to apart.
void size_marks(std::vector<Word>& words) {
  const double em = usual_em(words);
  if (!(em > 0)) return;
  for (Word& w : words) {
    if (w.font_size >= em) continue;
    const bool marks = only_marks(w.text);
    // A stop or a colon stands on the baseline however flat it is.
    const bool dash = dash_like(w.text) || (!marks && w.box.height() < kFlatInk * em);
    if (!dash && !marks) continue;
    w.font_size = em;
    if (dash) w.baseline = std::max(w.box.y1, w.box.cy() + kDashAxis * em);
  }
}

}  // namespace

double usual_em(const std::vector<Word>& words) {
  std::vector<double> ems;
  for (const Word& w : words)
    if (!only_marks(w.text) && w.font_size > 0) ems.push_back(w.font_size);
  if (ems.empty()) return 0;
  auto middle = ems.begin() + static_cast<std::ptrdiff_t>(ems.size() / 2);
  std::nth_element(ems.begin(), middle, ems.end());
  return *middle;
}

std::vector<Word> words_on_page(const Recognition& recognition, const ImageOnPage& image) {
  std::vector<Word> out;
  if (image.pixel_width < 1 || image.pixel_height < 1 || !(image.page_width > 0) || !(image.page_height > 0))
    return out;
  const double sx = image.page_width / image.pixel_width;
  const double sy = image.page_height / image.pixel_height;
  out.reserve(recognition.words.size());
  for (const RecognisedWord& found : recognition.words) {
    const auto cleaned = without_rule_marks(found);
    if (!cleaned) continue;
    const RecognisedWord& r = *cleaned;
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
  size_marks(out);
  return out;
}

}  // namespace pallix::engine
