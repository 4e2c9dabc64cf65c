#include "layout/centred_figures.h"

#include "layout/numeric_text.h"

namespace pallix::engine {

bool figures_centred_on_label(const Page& page, const LineCells& above, const LineCells& line, double step) {
  // Lines of one size that overlap: less than their height apart.
  constexpr double kOverlap = 0.8;
  if (line.cells.empty() || !line.cells[0].words.empty() || !label_only(above)) return false;
  if (step >= kOverlap * line.font_size) return false;
  for (std::size_t c = 1; c < line.cells.size(); ++c)
    for (int w : line.cells[c].words)
      if (looks_numeric(page.words[static_cast<std::size_t>(w)].text)) return true;
  return false;
}

}  // namespace pallix::engine
