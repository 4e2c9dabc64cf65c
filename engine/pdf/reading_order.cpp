#include "pdf/reading_order.h"

#include <algorithm>
#include <vector>

#include "text/utf8.h"

namespace pallix::engine {
namespace {

enum class Kind { rtl, ltr, neutral };

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool combining_mark(char32_t c) {
  return in(c, 0x0300, 0x036F) || in(c, 0x0591, 0x05BD) || c == 0x05BF || in(c, 0x05C1, 0x05C2) ||
         in(c, 0x05C4, 0x05C5) || c == 0x05C7 || in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) || c == 0x0670 ||
         in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E4) || in(c, 0x06E7, 0x06E8) || in(c, 0x06EA, 0x06ED) ||
         in(c, 0xFE20, 0xFE2F);
}

Kind kind_of(char32_t c) {
  // Numbers read left to right even inside right-to-left text, Arabic-Indic ones too.
  if (in(c, '0', '9') || in(c, 0x0660, 0x0669) || in(c, 0x06F0, 0x06F9)) return Kind::ltr;
  if (in(c, 'A', 'Z') || in(c, 'a', 'z') || in(c, 0x00C0, 0x024F)) return Kind::ltr;
  if (in(c, 0x0590, 0x08FF) || in(c, 0xFB1D, 0xFDFF) || in(c, 0xFE70, 0xFEFF) || in(c, 0x10800, 0x10FFF) ||
      in(c, 0x1E800, 0x1EFFF))
    return Kind::rtl;
  return Kind::neutral;
}

// Brackets in right-to-left text are stored by meaning and drawn mirrored: the
// glyph a reader sees as ")" on the left of a Hebrew phrase is its opening bracket.
char32_t mirrored(char32_t c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    default:
      return c;
  }
}

// A letter with the marks drawn on it.
struct Cluster {
  std::u32string text;
  Kind kind;
};

}  // namespace

std::string logical_order(std::string_view visual_word) {
  if (std::ranges::all_of(visual_word, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
    return std::string(visual_word);
  const std::u32string cps = code_points_of(visual_word);
  if (std::ranges::none_of(cps, [](char32_t c) { return kind_of(c) == Kind::rtl; })) return std::string(visual_word);

  std::vector<Cluster> clusters;
  for (char32_t c : cps) {
    if (combining_mark(c) && !clusters.empty()) {
      clusters.back().text += c;
    } else {
      clusters.push_back({std::u32string(1, c), kind_of(c)});
    }
  }
  std::ranges::reverse(clusters);
  // A separator between two left-to-right pieces ("1,234", "2014-15") belongs to them.
  for (std::size_t i = 1; i + 1 < clusters.size(); ++i) {
    if (clusters[i].kind == Kind::neutral && clusters[i - 1].kind == Kind::ltr && clusters[i + 1].kind == Kind::ltr)
      clusters[i].kind = Kind::ltr;
  }
  for (std::size_t i = 0; i < clusters.size();) {
    if (clusters[i].kind != Kind::ltr) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < clusters.size() && clusters[j].kind == Kind::ltr) ++j;
    std::reverse(clusters.begin() + static_cast<std::ptrdiff_t>(i), clusters.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
  std::string out;
  out.reserve(visual_word.size());
  for (const Cluster& cl : clusters)
    for (char32_t c : cl.text) append_utf8(out, cl.kind == Kind::neutral ? mirrored(c) : c);
  return out;
}

}  // namespace pallix::engine
