/*
 * Splits text at commas into non-empty tags, keeping order, blanks and repeats.
 */
#include "language_list.h"

#include "unicode_text.h"

namespace PallixVision {

std::vector<std::string> parseLanguageList(std::string_view text) {
  const std::string utf8 = validUtf8(text);
  std::vector<std::string> tags;
  std::string piece;
  for (std::string_view cluster : graphemeClusters(utf8)) {
    // A comma carrying a combining mark is a different cluster and stays in the piece.
    if (cluster == ",") {
      if (!piece.empty()) tags.push_back(std::move(piece));
      // A moved-from string has unspecified contents, so it is emptied before reuse.
      piece.clear();
    } else {
      piece += cluster;
    }
  }
  if (!piece.empty()) tags.push_back(std::move(piece));
  return tags;
}

}  // namespace PallixVision
