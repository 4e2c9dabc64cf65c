#include "layout/writing_direction.h"

namespace pallix::engine {
namespace {

enum class Letters { none, left_to_right, right_to_left };

// The direction of the first letter (digits and punctuation have none).
Letters first_letter(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return Letters::left_to_right;
      continue;
    }
    // Lead bytes of U+0590..U+06FF (Hebrew, Arabic) and U+0700..U+07BF.
    if (b >= 0xD6 && b <= 0xDE) return Letters::right_to_left;
    if (b == 0xEF && i + 1 < s.size()) {
      const auto c = static_cast<unsigned char>(s[i + 1]);
      if (c >= 0xAC && c <= 0xBB) return Letters::right_to_left;  // U+FB1D..U+FEFC presentation forms
    }
    if (b >= 0xC0) return Letters::left_to_right;
  }
  return Letters::none;
}

}  // namespace

bool reads_right_to_left(std::string_view word) { return first_letter(word) == Letters::right_to_left; }

bool mostly_right_to_left(const Page& page, const std::vector<int>& words) {
  int rtl = 0, ltr = 0;
  for (int w : words) {
    const Letters l = first_letter(page.words[w].text);
    rtl += l == Letters::right_to_left;
    ltr += l == Letters::left_to_right;
  }
  return rtl > ltr;
}

}  // namespace pallix::engine
