// A page's text lines gathered into paragraphs, and the page's paragraphs and
// tables put in reading order: top to bottom, and column by column where the
// page sets things side by side.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/picture.h"
#include "model/table.h"

namespace pallix::engine {

struct TextBlock {
  std::vector<const TextLine*> lines;  // top to bottom
  Box box;  // the lines', the label left out
  double font_size = 0;
  bool bold = false;
  FontFace face = FontFace::sans;
  // A list's number or bullet set apart to the left of the first line, or null.
  const TextLine* label = nullptr;

  // The lines joined; a word cut by a hyphen at a line's end is mended.
  std::string text() const;
  // Baseline to baseline in points, or 0 for a single line.
  double line_pitch() const;
};

// Lines of one page, in any order, as paragraphs: a line continues the block
// above it when it is set in the same size and weight, sits close below it,
// overlaps it sideways, and the line above runs to the block's right edge. A
// line opening with a bullet starts a paragraph; a list's number or bullet
// standing alone just left of a paragraph's first line becomes its label.
std::vector<TextBlock> text_blocks(const std::vector<const TextLine*>& lines);

// A paragraph, a picture or a table on the page.
struct PageItem {
  Box box;
  const TextBlock* block = nullptr;      // a paragraph, or ...
  const PagePicture* picture = nullptr;  // ... a picture, or ...
  std::size_t table = 0;                 // ... doc.tables[table] when both are null
};

// A stretch of the page from top to bottom: one column, or several side by
// side, each read to its end before the next.
struct PageBand {
  std::vector<std::vector<PageItem>> columns;
  Box box;
};

std::vector<PageBand> page_bands(std::vector<PageItem> items);

}  // namespace pallix::engine
