#include "layout/titles.h"

#include <algorithm>

namespace pallix::engine {

int find_title(const Table& table, const std::vector<Line>& lines, const std::vector<char>& free,
               const TitleSettings& s) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].box.y1 > table.box.y0 + 1) break;
    best = i;
  }
  if (best < 0 || !free[best]) return -1;
  const Line& l = lines[best];
  const double gap = table.box.y0 - l.box.y1;
  const bool close = gap <= s.max_gap * l.font_size;
  const bool over_table = std::min(l.box.x1, table.box.x1) - std::max(l.box.x0, table.box.x0) > 0;
  const bool short_line = l.words.size() <= static_cast<std::size_t>(s.max_words) && l.chunks.size() <= 2;
  if (!(close && over_table && short_line)) return -1;
  // A caption of several lines: its first line names the table when it stands
  // out (bold, larger); otherwise the nearest line.
  int top = best;
  for (int k = 0; k < s.max_lines && top > 0 && free[top - 1]; ++k) {
    const Line& up = lines[top - 1];
    if (lines[top].baseline - up.baseline > s.leading * up.font_size) break;
    --top;
    const bool stands_out = up.bold || up.font_size > s.stands_out * l.font_size;
    if (stands_out) return top;
  }
  // The last line of a paragraph running into the table is no title.
  const bool sentence_end = !l.chunks.empty() && l.chunks.back().text.ends_with('.');
  if (sentence_end && best > 0) {
    const Line& up = lines[best - 1];
    if (l.baseline - up.baseline <= s.leading * up.font_size && up.box.width() >= l.box.width()) return -1;
  }
  return best;
}

}  // namespace pallix::engine
