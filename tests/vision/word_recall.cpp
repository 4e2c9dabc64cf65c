/*
 * Scores recognised words against the words of a page's text layer. loadWords and answerWords
 * bring a file and a parsed answer into the same PageWord form; scoreWords then matches by text
 * and place, scoreTexts by text alone. Both scorers skip expected words that are nothing but
 * punctuation and let a recognised word count for at most one expected word.
 */
#include "word_recall.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace VisionTest {
namespace {

std::string stripped(const std::string& text) {
  // The cast matters for UTF-8: bytes above 0x7F can be negative as char, and ispunct is undefined
  // for such values.
  auto punct = [](char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && punct(text[begin])) ++begin;
  while (end > begin && punct(text[end - 1])) --end;
  // Punctuation inside stays: "(1,234.50)" gives "1,234.50". Text of punctuation alone gives "".
  return text.substr(begin, end - begin);
}

bool centreInside(const PageWord& word, const PageWord& area, double margin) {
  const double cx = (word.x0 + word.x1) / 2;
  const double cy = (word.top + word.bottom) / 2;
  return cx >= area.x0 - margin && cx <= area.x1 + margin && cy >= area.top - margin && cy <= area.bottom + margin;
}

// The tight box of the dark pixels inside the layer's box, or the layer's
// box when it holds none.
PageWord inkBox(const BgrxPage& page, const PageWord& layer) {
  // Rounds outwards and clips to the page: a layer box from 10.4 to 20.2 covers columns 10 to 20,
  // with right = 21 exclusive.
  const int left = std::max(0, static_cast<int>(std::floor(layer.x0)));
  const int right = std::min(page.width, static_cast<int>(std::ceil(layer.x1)));
  const int top = std::max(0, static_cast<int>(std::floor(layer.top)));
  const int bottom = std::min(page.height, static_cast<int>(std::ceil(layer.bottom)));
  // Starts inside out, so the first dark pixel sets all four edges and a box without any keeps x0
  // >= x1.
  int x0 = right, x1 = left, y0 = bottom, y1 = top;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      // Only the first of a pixel's four bytes is tested; below 160 counts as dark.
      if (page.bytes[static_cast<std::size_t>(y) * page.bytesPerRow + 4 * x] >= 160) continue;
      x0 = std::min(x0, x);
      // Right and bottom edges are exclusive: a lone dark pixel in column 7 gives 7 to 8.
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x0 >= x1) return layer;
  return PageWord{layer.text, double(x0), double(x1), double(y0), double(y1)};
}

bool fits(const PageWord& word, const PageWord& layer, const PageWord& ink, double tolerance) {
  const bool insideLayer = word.x0 >= layer.x0 - tolerance && word.x1 <= layer.x1 + tolerance &&
                           word.top >= layer.top - tolerance && word.bottom <= layer.bottom + tolerance;
  return insideLayer && std::abs(word.x0 - ink.x0) <= tolerance && std::abs(word.x1 - ink.x1) <= tolerance &&
         std::abs(word.top - ink.top) <= tolerance && std::abs(word.bottom - ink.bottom) <= tolerance;
}

}  // namespace

std::vector<PageWord> loadWords(const std::string& tsvPath) {
  std::vector<PageWord> words;
  std::ifstream in(tsvPath);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    PageWord word;
    std::getline(fields, word.text, '\t');
    fields >> word.x0 >> word.x1 >> word.top >> word.bottom;
    // A line whose four numbers do not all parse is dropped.
    if (fields) words.push_back(std::move(word));
  }
  return words;
}

std::vector<PageWord> answerWords(const JsonValue& answer) {
  std::vector<PageWord> words;
  for (const JsonValue& word : answer["words"].array()) {
    words.push_back(
        {word["t"].string(), word["x0"].number(), word["x1"].number(), word["top"].number(), word["bottom"].number()});
  }
  return words;
}

Score scoreWords(const std::vector<PageWord>& expected, const std::vector<PageWord>& recognised, const BgrxPage& page,
                 double tolerance) {
  Score score;
  std::vector<bool> used(recognised.size(), false);
  for (const PageWord& layer : expected) {
    const std::string text = stripped(layer.text);
    if (text.empty()) continue;
    ++score.expected;
    for (std::size_t i = 0; i < recognised.size(); ++i) {
      if (used[i] || stripped(recognised[i].text) != text) continue;
      // Looser than the box test on purpose of counting: with a tolerance of 5 the centre may lie
      // 10 pixels outside the layer's box, so a word can be found without fitting.
      if (!centreInside(recognised[i], layer, 2 * tolerance)) continue;
      used[i] = true;
      ++score.found;
      if (fits(recognised[i], layer, inkBox(page, layer), tolerance)) ++score.fitting;
      break;
    }
  }
  return score;
}

Score scoreTexts(const std::vector<PageWord>& expected, const std::vector<PageWord>& recognised) {
  std::map<std::string, std::size_t> available;
  // Counts copies of each text: if a word stands three times in the layer and was recognised
  // twice, two are found.
  for (const PageWord& word : recognised) ++available[stripped(word.text)];
  Score score;
  for (const PageWord& layer : expected) {
    const std::string text = stripped(layer.text);
    if (text.empty()) continue;
    ++score.expected;
    auto found = available.find(text);
    if (found != available.end() && found->second > 0) {
      --found->second;
      ++score.found;
    }
  }
  return score;
}

}  // namespace VisionTest
