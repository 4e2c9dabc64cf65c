#include "checks/sign_placement.h"

namespace pallix::engine {

bool signs_hug_figures(const Table& table, size_t sign_column) {
  bool any = false, unsigned_figure = false;
  for (const Row& row : table.rows) {
    if (row.header || sign_column + 1 >= row.cells.size()) continue;
    const Cell& sign = row.cells[sign_column];
    if (sign.text.empty()) {
      unsigned_figure = unsigned_figure || !row.cells[sign_column + 1].text.empty();
      continue;
    }
    const Cell& figure = row.cells[sign_column + 1];
    if (figure.text.empty() || sign.box.empty() || figure.box.empty()) return false;
    const double gap = figure.box.x0 - sign.box.x1;
    // Figures stand right-aligned and the sign at a fixed place: a short
    // figure leaves a wider gap, but never as wide as between columns.
    if (gap < -1 || gap > 1.5 * figure.box.height()) return false;
    for (size_t left = sign_column; left-- > 0;) {
      const Cell& before = row.cells[left];
      if (before.text.empty() || before.box.empty()) continue;
      if (sign.box.x0 - before.box.x1 <= gap) return false;
      break;
    }
    any = true;
  }
  return any && unsigned_figure;
}

}  // namespace pallix::engine
