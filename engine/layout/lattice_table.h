// A ruled table: the grid's cells filled with the words drawn inside them.
#pragma once

#include <optional>
#include <vector>

#include "layout/layout_settings.h"
#include "layout/ruling_grid.h"
#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

struct LatticeResult {
  DraftTable draft;
  std::vector<int> words;  // every word placed in the table
};

// Nothing when the grid holds no table: fewer than two rows or two columns
// with text once empty ones are dropped (a frame around a paragraph, a box).
// `taken` marks words already placed in another table; they are skipped.
std::optional<LatticeResult> lattice_table(const Page& page, const Grid& grid, const std::vector<char>& taken,
                                           const LayoutSettings& settings);

}  // namespace pallix::engine
