// Synthetic pages for layout tests: words placed like a PDF reader would
// report them (box from baseline and size, width from the character count).
#pragma once

#include <string>
#include <string_view>

#include "model/page.h"

namespace pallix::engine::testing {

class PageBuilder {
 public:
  explicit PageBuilder(double width = 612, double height = 792) {
    page_.number = 1;
    page_.width = width;
    page_.height = height;
  }

  // Words of `text` (split on spaces) starting at x on the given baseline.
  PageBuilder& left(double x, double baseline, std::string_view text, double size = 10, bool bold = false) {
    double cursor = x;
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t j = text.find(' ', i);
      if (j == std::string_view::npos) j = text.size();
      if (j > i) {
        const std::string word(text.substr(i, j - i));
        const double w = advance(word, size);
        page_.words.push_back(
            {word, {cursor, baseline - 0.8 * size, cursor + w, baseline + 0.2 * size}, baseline, size, bold, false});
        cursor += w + 0.25 * size;
      }
      i = j + 1;
    }
    return *this;
  }

  // The same, ending at x (right-aligned amounts).
  PageBuilder& right(double x, double baseline, std::string_view text, double size = 10, bool bold = false) {
    return left(x - width_of(text, size), baseline, text, size, bold);
  }

  // Centred on x (headings over a column).
  PageBuilder& centre(double x, double baseline, std::string_view text, double size = 10, bool bold = false) {
    return left(x - width_of(text, size) / 2, baseline, text, size, bold);
  }

  PageBuilder& hrule(double x0, double x1, double y) {
    page_.horizontal_rules.push_back({x0, y - 0.25, x1, y + 0.25});
    return *this;
  }
  PageBuilder& vrule(double x, double y0, double y1) {
    page_.vertical_rules.push_back({x - 0.25, y0, x + 0.25, y1});
    return *this;
  }

  Page& page() { return page_; }

  static double advance(const std::string& word, double size) {
    // Characters, not bytes: multi-byte letters are one glyph each.
    double n = 0;
    for (unsigned char c : word) n += (c & 0xC0) != 0x80;
    return 0.5 * size * n;
  }
  static double width_of(std::string_view text, double size) {
    double w = 0, words = 0;
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t j = text.find(' ', i);
      if (j == std::string_view::npos) j = text.size();
      if (j > i) {
        w += advance(std::string(text.substr(i, j - i)), size);
        ++words;
      }
      i = j + 1;
    }
    return w + 0.25 * size * (words > 0 ? words - 1 : 0);
  }

 private:
  Page page_;
};

}  // namespace pallix::engine::testing
