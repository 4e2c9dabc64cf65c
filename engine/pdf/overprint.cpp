#include "pdf/overprint.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace pallix::engine {
namespace {

// Copies are offset by well under a quarter of the type size; two genuine
// repeats of a word ("0", "-") in neighbouring cells or rows are much further apart.
constexpr double kMaxOffset = 8.0;  // points; caps the tolerance for display type

double tolerance(const Box& a, const Box& b) {
  return std::clamp(0.25 * std::min(a.height(), b.height()), 0.5, kMaxOffset);
}

bool overprints(const Box& a, const Box& b) {
  const double t = tolerance(a, b);
  return std::abs(a.x0 - b.x0) <= t && std::abs(a.y0 - b.y0) <= t && std::abs(a.x1 - b.x1) <= t &&
         std::abs(a.y1 - b.y1) <= t;
}

// Words kept so far, by text and by a grid of kMaxOffset-sized squares, so a
// page of ten thousand "0"s compares each only with its near neighbours.
struct GridKey {
  std::string_view text;
  long gx, gy;
  bool operator==(const GridKey&) const = default;
};

struct GridKeyHash {
  std::size_t operator()(const GridKey& k) const {
    const std::size_t h = std::hash<std::string_view>{}(k.text);
    return h ^ (std::hash<long>{}(k.gx * 73856093L ^ k.gy * 19349663L) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};

long cell(double v) { return static_cast<long>(std::floor(v / kMaxOffset)); }

}  // namespace

void merge_overprinted_words(std::vector<Word>& words) {
  std::unordered_map<GridKey, std::vector<std::size_t>, GridKeyHash> kept;
  kept.reserve(words.size());
  std::vector<bool> drop(words.size(), false);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Box& box = words[i].box;
    const long gx = cell(box.x0), gy = cell(box.y0);
    std::size_t original = words.size();
    for (long dx = -1; dx <= 1 && original == words.size(); ++dx) {
      for (long dy = -1; dy <= 1 && original == words.size(); ++dy) {
        const auto it = kept.find({words[i].text, gx + dx, gy + dy});
        if (it == kept.end()) continue;
        for (std::size_t k : it->second) {
          if (overprints(words[k].box, box)) {
            original = k;
            break;
          }
        }
      }
    }
    if (original != words.size()) {
      words[original].bold = true;
      drop[i] = true;
    } else {
      kept[{words[i].text, gx, gy}].push_back(i);
    }
  }
  kept.clear();  // its keys view the words' text, which moves below
  std::size_t out = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (drop[i]) continue;
    if (out != i) words[out] = std::move(words[i]);
    ++out;
  }
  words.resize(out);
}

}  // namespace pallix::engine
