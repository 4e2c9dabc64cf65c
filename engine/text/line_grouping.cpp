/*
 * Numbers words by line in a single pass: a word that fits the open line joins it and widens its
 * box, and one that does not opens the next line. Levels are compared first, box overlap only when
 * they differ too much. Earlier words are not revisited, so the result depends on the order given.
 */
#include "text/line_grouping.h"

#include <algorithm>
#include <cmath>

namespace pallix::engine {
namespace {

double scale_of(const WordHeight& word, const WordHeight& reference, SameLine::ScaleBy by) {
  switch (by) {
    case SameLine::ScaleBy::word:
      return word.font_size;
    case SameLine::ScaleBy::reference:
      return reference.font_size;
    case SameLine::ScaleBy::smaller:
      break;
  }
  return std::min(word.font_size, reference.font_size);
}

// The line so far: the first word it started with and the box of all its words.
struct OpenLine {
  std::size_t first = 0;
  double top = 0;
  double bottom = 0;
};

bool on_line(std::span<const WordHeight> words, std::size_t k, const OpenLine& line, const SameLine& rule) {
  const WordHeight& word = words[k];
  // `k - 1` needs k > 0; line_numbers opens the first line without calling this.
  const WordHeight& reference = rule.from == SameLine::From::line_start ? words[line.first] : words[k - 1];
  if (!(std::abs(word.level - reference.level) > rule.tolerance * scale_of(word, reference, rule.scale_by)))
    return true;
  if (rule.overlap_share <= 0) return false;
  // A line from 100 to 110 and a word from 98 to 104 overlap by 4; with a share of 0.5 the word
  // needs 3 and joins.
  const double overlap = std::min(line.bottom, word.bottom) - std::max(line.top, word.top);
  return overlap >= rule.overlap_share * std::min(line.bottom - line.top, word.bottom - word.top);
}

}  // namespace

std::vector<int> line_numbers(std::span<const WordHeight> words, const SameLine& rule) {
  std::vector<int> line_of(words.size(), 0);
  OpenLine line;
  int current = -1;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const WordHeight& word = words[k];
    if (k == 0 || !on_line(words, k, line, rule)) {
      ++current;
      line = {k, word.top, word.bottom};
    } else {
      line.top = std::min(line.top, word.top);
      line.bottom = std::max(line.bottom, word.bottom);
    }
    line_of[k] = current;
  }
  return line_of;
}

}  // namespace pallix::engine
