#include "layout/leaders.h"

#include <string_view>

namespace pallix::engine {
namespace {

// Leader glyphs: full stop, middle dot, horizontal ellipsis, one-dot leader.
std::size_t leader_prefix(std::string_view s) {
  std::size_t i = 0;
  for (;;) {
    if (i < s.size() && s[i] == '.') i += 1;
    else if (s.substr(i).starts_with("\u00B7")) i += 2;
    else if (s.substr(i).starts_with("\u2026") || s.substr(i).starts_with("\u2024")) i += 3;
    else break;
  }
  return i;
}

std::size_t leader_suffix(std::string_view s) {
  std::size_t n = 0;
  for (;;) {
    const std::string_view rest = s.substr(0, s.size() - n);
    if (!rest.empty() && rest.back() == '.') n += 1;
    else if (rest.ends_with("\u00B7")) n += 2;
    else if (rest.ends_with("\u2026") || rest.ends_with("\u2024")) n += 3;
    else break;
  }
  return n;
}

std::size_t glyphs(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

Page without_leaders(const Page& page) {
  Page out;
  out.number = page.number;
  out.width = page.width;
  out.height = page.height;
  out.horizontal_rules = page.horizontal_rules;
  out.vertical_rules = page.vertical_rules;
  out.fills = page.fills;
  out.has_images = page.has_images;
  out.words.reserve(page.words.size());
  for (const Word& w : page.words) {
    const std::string_view t = w.text;
    const std::size_t all = glyphs(t);
    // A lone "." or "…" between other leader dots is a leader; one full stop
    // ending a sentence is kept (it is attached to its word, not alone).
    if (leader_prefix(t) == t.size() && (t.size() >= 2 || t == ".")) continue;
    Word copy = w;
    // Two dots or more at either end of a word are a leader run touching it.
    const std::size_t tail = leader_suffix(t), head = leader_prefix(t);
    std::size_t cut_tail = tail >= 2 ? tail : 0, cut_head = head >= 2 ? head : 0;
    if (cut_head + cut_tail >= t.size()) continue;
    if (cut_head || cut_tail) {
      copy.text = std::string(t.substr(cut_head, t.size() - cut_head - cut_tail));
      const double per_glyph = all ? w.box.width() / static_cast<double>(all) : 0;
      copy.box.x0 += per_glyph * static_cast<double>(glyphs(t.substr(0, cut_head)));
      copy.box.x1 -= per_glyph * static_cast<double>(glyphs(t.substr(t.size() - cut_tail)));
    }
    out.words.push_back(std::move(copy));
  }
  return out;
}

}  // namespace pallix::engine
