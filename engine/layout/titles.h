// The title of a table: the text line directly above it, when that line reads
// as a caption (short, over the table) rather than a paragraph.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "layout/text_lines.h"
#include "model/table.h"

namespace pallix::engine {

// Index into `lines` of the title line for `table`, or -1. `free` marks the
// lines that belong to no table and are not yet another table's title.
int find_title(const Table& table, const std::vector<Line>& lines, const std::vector<char>& free,
               const TitleSettings& settings);

}  // namespace pallix::engine
