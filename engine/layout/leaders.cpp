#include "layout/leaders.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "layout/text_lines.h"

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

Page without_leaders(const Page& page, const LeaderSettings& s) {
  Page out;
  out.number = page.number;
  out.width = page.width;
  out.height = page.height;
  out.horizontal_rules = page.horizontal_rules;
  out.vertical_rules = page.vertical_rules;
  out.fills = page.fills;
  out.has_images = page.has_images;
  out.words.reserve(page.words.size());
  // Words by right edge, to find what stands just left of a word.
  std::vector<int> by_right(page.words.size());
  for (std::size_t i = 0; i < by_right.size(); ++i) by_right[i] = static_cast<int>(i);
  std::sort(by_right.begin(), by_right.end(),
            [&](int a, int b) { return page.words[a].box.x1 < page.words[b].box.x1; });
  auto follows_a_word = [&](const Word& w) {
    const double reach = usable_font_size(w);
    auto it = std::lower_bound(by_right.begin(), by_right.end(), w.box.x0 - reach,
                               [&](int k, double x) { return page.words[k].box.x1 < x; });
    for (; it != by_right.end() && page.words[*it].box.x1 <= w.box.x0 + s.follow_overlap * reach; ++it) {
      const Word& o = page.words[*it];
      if (&o != &w && std::abs(o.baseline - w.baseline) <= s.same_baseline * reach && o.box.x0 < w.box.x0) return true;
    }
    return false;
  };
  for (const Word& w : page.words) {
    const std::string_view t = w.text;
    const std::size_t all = glyphs(t);
    // Dots run on from the word before them: a leader. Dots standing alone
    // in a cell ("..", "...") say "not available" and are kept.
    if (leader_prefix(t) == t.size()) {
      if (!follows_a_word(w)) out.words.push_back(w);
      continue;
    }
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
