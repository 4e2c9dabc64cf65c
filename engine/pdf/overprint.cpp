#include "pdf/overprint.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace pallix::engine {
namespace {

// Copies are offset by well under a quarter of the type size; two genuine
// repeats of a word ("0", "-") in neighbouring cells or rows are much further apart.
bool overprints(const Box& a, const Box& b) {
  const double tolerance = std::max(0.25 * std::min(a.height(), b.height()), 0.5);
  return std::abs(a.x0 - b.x0) <= tolerance && std::abs(a.y0 - b.y0) <= tolerance &&
         std::abs(a.x1 - b.x1) <= tolerance && std::abs(a.y1 - b.y1) <= tolerance;
}

}  // namespace

void merge_overprinted_words(std::vector<Word>& words) {
  std::unordered_map<std::string_view, std::vector<std::size_t>> kept_by_text;
  std::vector<bool> drop(words.size(), false);
  for (std::size_t i = 0; i < words.size(); ++i) {
    auto& kept = kept_by_text[words[i].text];
    const auto original = std::ranges::find_if(kept, [&](std::size_t k) { return overprints(words[k].box, words[i].box); });
    if (original != kept.end()) {
      words[*original].bold = true;
      drop[i] = true;
    } else {
      kept.push_back(i);
    }
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (drop[i]) continue;
    if (out != i) words[out] = std::move(words[i]);
    ++out;
  }
  words.resize(out);
}

}  // namespace pallix::engine
