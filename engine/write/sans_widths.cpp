#include "write/sans_widths.h"

#include <array>

#include "text/utf8.h"

namespace pallix::engine {
namespace {

// Advance widths in thousandths of an em of the printable ASCII letters,
// space (32) to tilde (126).
constexpr std::array<short, 95> regular = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space .. /
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 .. ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ .. O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // P .. _
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // ` .. o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};       // p .. ~
constexpr double other_letter = 556;
constexpr double bold_share = 1.06;  // bold sets this much wider, on average

}  // namespace

double sans_width(std::string_view text, double size, bool bold) {
  double thousandths = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = next_code_point(text, i);
    thousandths += cp >= 32 && cp <= 126 ? regular[cp - 32] : other_letter;
  }
  return thousandths / 1000 * size * (bold ? bold_share : 1.0);
}

}  // namespace pallix::engine
