/*
 * Cuts each recognised line into words at white space and scales their normalised boxes to pixels.
 * Offsets into the candidate's text are in bytes throughout, and the same range selects both a
 * word's text and its box.
 */
#include "word_collection.h"

#include "unicode_text.h"

namespace PallixVision {

WordRecord placeWord(std::string text, double confidence, const NormalisedBox& box, std::int32_t width,
                     std::int32_t height) {
  const auto w = static_cast<double>(width);
  const auto h = static_cast<double>(height);
  // The y axis flips, so maxY gives the top: with height 1000, minY 0.90 and maxY 0.95 become top
  // 50 and bottom 100.
  return WordRecord{.text = std::move(text),
                    .confidence = confidence,
                    .x0 = box.minX * w,
                    .x1 = box.maxX * w,
                    .top = (1 - box.maxY) * h,
                    .bottom = (1 - box.minY) * h};
}

std::vector<WordRecord> collectWords(const std::vector<RecognisedLine>& lines, std::int32_t width,
                                     std::int32_t height) {
  std::vector<WordRecord> words;
  for (const RecognisedLine& line : lines) {
    if (!line.best || line.best->text.empty()) continue;
    const Candidate& candidate = *line.best;
    const std::string_view text = candidate.text;
    const double confidence = candidate.confidence;  // widened, unchanged

    std::size_t wordStart = 0;
    bool inWord = false;
    auto endWord = [&](std::size_t end) {
      const NormalisedBox box = rangeBox(candidate, wordStart, end).value_or(line.box);
      words.push_back(placeWord(std::string(text.substr(wordStart, end - wordStart)), confidence, box, width, height));
      inWord = false;
    };
    for (std::string_view cluster : graphemeClusters(text)) {
      const auto offset = static_cast<std::size_t>(cluster.data() - text.data());
      // The first code point decides for the whole cluster, so a cluster is never split between a
      // word and a gap.
      const bool blank = isWhiteSpace(firstCodePoint(cluster));
      if (blank && inWord) endWord(offset);
      if (!blank && !inWord) {
        wordStart = offset;
        inWord = true;
      }
    }
    // A word that runs to the end of the line has no blank to close it: "ab cd" ends words at 2
    // and, here, at 5.
    if (inWord) endWord(text.size());
  }
  return words;
}

}  // namespace PallixVision
