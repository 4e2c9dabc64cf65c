#include "layout/item_sub_lines.h"

#include <algorithm>
#include <cctype>

namespace pallix::engine {
namespace {

int numeric_chunks(const Line& l) {
  return static_cast<int>(std::count_if(l.chunks.begin(), l.chunks.end(), [](const Chunk& c) { return c.numeric; }));
}

// A head of several columns: words only, no figures.
bool is_head(const Line& l) { return l.chunks.size() >= 3 && numeric_chunks(l) == 0; }

// A row of several cells opening with a position number ("1", "12", "0040").
bool opens_with_position(const Line& l) {
  if (l.chunks.size() < 3) return false;
  const std::string& t = l.chunks.front().text;
  return !t.empty() && t.size() <= 4 &&
         std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A row with a figure, its cells in several of the head's columns.
bool is_figure_row(const Line& head, const Line& l, const RegionSettings& s) {
  return l.chunks.size() >= 3 && numeric_chunks(l) >= 1 && shared_gaps(head, l, s) >= 3;
}

// The same columns as an earlier item row: all its cells but one start, end
// or centre where that row's do.
bool repeats_item_row(const Line& item, const Line& l, const RegionSettings& s) {
  const int n = static_cast<int>(l.chunks.size());
  return aligned_chunks(item, l, s) >= std::max(3, n - 1);
}

// The next item row after the region, when only sub-lines stand between:
// lines inside the table's width, no wider space than a table allows, no
// paragraph, no figures of their own, and no larger type (a section
// heading). The region opens with the items' head, or, where items run on
// from an earlier page without one, with an item row that opens with its
// position number, as the next one must. -1 when there is none.
int next_item_row(const std::vector<Line>& lines, const Region& reg, const RegionSettings& s) {
  const Line& head = lines[reg.first];
  const bool headed = is_head(head);
  if (!headed && !opens_with_position(head)) return -1;
  int item = -1;
  double x0 = head.box.x0, x1 = head.box.x1;
  for (int i = headed ? reg.first + 1 : reg.first; i <= reg.last; ++i) {
    if (is_figure_row(head, lines[i], s)) item = i;
    x0 = std::min(x0, lines[i].box.x0);
    x1 = std::max(x1, lines[i].box.x1);
  }
  if (item < 0) return -1;
  const double margin = s.item_overhang * head.font_size;
  const int n = static_cast<int>(lines.size());
  for (int k = reg.last + 1; k < n && k <= reg.last + s.max_item_sub_lines + 1; ++k) {
    const Line& l = lines[k];
    const double step = l.baseline - lines[k - 1].baseline;
    if (step > s.max_space * max_row_step(lines[k - 1], l, s)) return -1;
    if (l.font_size > s.same_type * head.font_size) return -1;
    if (l.box.x0 < x0 - margin || l.box.x1 > x1 + margin) return -1;
    if (is_figure_row(head, l, s))
      return repeats_item_row(lines[item], l, s) && (headed || opens_with_position(l)) ? k : -1;
    if (numeric_chunks(l) >= 2) return -1;
    if (l.chunks.size() == 1 && static_cast<int>(l.words.size()) >= s.prose_words &&
        l.box.width() > s.prose_width * (x1 - x0))
      return -1;
  }
  return -1;
}

}  // namespace

int first_item_row(const std::vector<Line>& lines, const Region& reg, const RegionSettings& s) {
  const Line& head = lines[reg.first];
  if (!is_head(head)) return -1;
  for (int i = reg.first + 1; i <= reg.last; ++i)
    if (is_figure_row(head, lines[i], s)) return i;
  return -1;
}

std::vector<Region> bridge_item_sub_lines(const std::vector<Line>& lines, const std::vector<Region>& regions,
                                          const RegionSettings& s) {
  std::vector<Region> out;
  std::size_t r = 0;
  while (r < regions.size()) {
    Region cur = regions[r++];
    for (int k = next_item_row(lines, cur, s); k >= 0; k = next_item_row(lines, cur, s)) {
      for (int i = cur.last + 1; i < k; ++i) cur.sub_lines.push_back(i);
      cur.last = k;
      // Regions the item rows reach into are part of this table now.
      while (r < regions.size() && regions[r].first <= cur.last) cur.last = std::max(cur.last, regions[r++].last);
    }
    out.push_back(std::move(cur));
  }
  return out;
}

}  // namespace pallix::engine
