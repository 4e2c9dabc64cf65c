#include "write/column_gutters.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace pallix::engine {
namespace {

constexpr double gutter_ems = 1.5;          // a gap narrower than this share of the font size is a space
constexpr std::size_t column_words = 3;     // words a line beside a gutter has on each side, in running text
constexpr double neighbour_lines = 3;       // how far (in line heights) lines above and below are looked at
constexpr int clear_neighbours = 2;         // lines nearby that must be clear of the gap for it to be a gutter
constexpr double other_size_share = 0.3;    // type this much larger or smaller beside a gap is another text
constexpr double gutter_edge_points = 1;    // a word this close to the gap's middle crosses it

std::vector<std::string_view> words_of(const std::string& text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', start)) {
    words.push_back(std::string_view(text).substr(start, at - start));
    start = at + 1;
  }
  words.push_back(std::string_view(text).substr(start));
  return words;
}

// The middle font size of words [from, to); 0 where none is known.
double median_size(const std::vector<WordPlace>& words, std::size_t from, std::size_t to) {
  std::vector<double> sizes;
  for (std::size_t i = from; i < to; ++i)
    if (words[i].font_size > 0) sizes.push_back(words[i].font_size);
  if (sizes.empty()) return 0;
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<long>(sizes.size() / 2), sizes.end());
  return sizes[sizes.size() / 2];
}

// Whether a word of `line` stands across x.
bool crosses(const TextLine& line, double x) {
  if (line.words.empty()) return line.box.x0 < x - gutter_edge_points && line.box.x1 > x + gutter_edge_points;
  return std::any_of(line.words.begin(), line.words.end(), [&](const WordPlace& word) {
    return word.box.x0 < x + gutter_edge_points && word.box.x1 > x - gutter_edge_points;
  });
}

// Words of `line` left and right of x; none when a word stands across it.
std::pair<std::size_t, std::size_t> words_beside(const TextLine& line, double x) {
  if (line.words.empty()) return {0, 0};
  const auto left = static_cast<std::size_t>(std::count_if(
      line.words.begin(), line.words.end(), [&](const WordPlace& w) { return w.box.x1 <= x; }));
  return {left, line.words.size() - left};
}

// Whether the gap at x in `line` runs on through the lines close above and
// below, with running text on both sides of it. x is taken just left of the
// next column's start: a short last line of a paragraph leaves a wide gap
// whose middle the lines above it cross.
bool gutter_through(const std::vector<const TextLine*>& lines, const TextLine& line, double x) {
  const double reach = neighbour_lines * std::max(1.0, line.box.height());
  int clear = 0, crossing = 0;
  auto [most_left, most_right] = words_beside(line, x);
  for (const TextLine* other : lines) {
    if (other == &line || other->box.empty() || std::abs(other->box.cy() - line.box.cy()) > reach) continue;
    if (other->box.x1 < line.box.x0 || other->box.x0 > line.box.x1) continue;  // beside the line says nothing
    if (crosses(*other, x)) {
      ++crossing;
      continue;
    }
    ++clear;
    const auto [left, right] = words_beside(*other, x);
    most_left = std::max(most_left, left);
    most_right = std::max(most_right, right);
  }
  return clear >= clear_neighbours && crossing < clear && most_left >= column_words && most_right >= column_words;
}

TextLine piece(const TextLine& line, const std::vector<std::string_view>& words, std::size_t from, std::size_t to) {
  TextLine out;
  out.page = line.page;
  out.bold = line.bold;
  out.face = line.face;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out.text += ' ';
    out.text += words[i];
    out.box = out.box.united(line.words[i].box);
    out.words.push_back(line.words[i]);
  }
  // Each side keeps its own size: the line's is the middle of both.
  const double size = median_size(line.words, from, to);
  out.font_size = size > 0 ? size : line.font_size;
  return out;
}

}  // namespace

std::vector<TextLine> split_at_gutters(const std::vector<const TextLine*>& lines) {
  std::vector<TextLine> out;
  for (const TextLine* line : lines) {
    const std::vector<std::string_view> words = words_of(line->text);
    const std::vector<WordPlace>& places = line->words;
    if (places.size() < 2 || places.size() != words.size()) {
      out.push_back(*line);
      continue;
    }
    std::size_t start = 0;
    double reach = -1e300;  // the right edge of the words so far: text drawn over text opens no gap
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
      reach = std::max(reach, places[i].box.x1);
      const double left = median_size(places, start, i + 1), right = median_size(places, i + 1, places.size());
      const double size = std::max({left, right, line->font_size, 1.0});
      const double gap = places[i + 1].box.x0 - reach;
      if (gap < gutter_ems * std::min(size, std::max({left, right, 1.0}))) continue;
      const bool other_size = left > 0 && right > 0 && std::abs(left - right) > other_size_share * std::max(left, right);
      const bool columns = gutter_through(lines, *line, places[i + 1].box.x0 - std::min(gap, size) / 2);
      if (!other_size && !columns) continue;
      out.push_back(piece(*line, words, start, i + 1));
      start = i + 1;
    }
    if (start == 0) out.push_back(*line);
    else out.push_back(piece(*line, words, start, places.size()));
  }
  return out;
}

}  // namespace pallix::engine
