// Words grouped into text lines by baseline, and each line cut into chunks:
// runs of words close enough to be read as one phrase or one number.
#pragma once

#include <string>
#include <vector>

#include "layout/layout_settings.h"
#include "model/page.h"
#include "text/line_grouping.h"

namespace pallix::engine {

// A run of words on one line with no wide gap inside; the unit that columns are
// found from and that becomes (part of) a cell.
struct Chunk {
  std::vector<int> words;  // indices into Page::words, left to right
  Box box;
  std::string text;      // words joined by one space
  bool numeric = false;  // reads as an amount, a count or a percentage
  bool bold = false;     // every word bold
};

struct Line {
  std::vector<int> words;     // left to right
  std::vector<Chunk> chunks;  // left to right
  Box box;
  double baseline = 0;
  double font_size = 0;  // the line's typical (median) size
  bool bold = false;     // every word bold
  FontFace face = FontFace::sans;  // the face most of its letters are set in
};

// The font size a tolerance should scale with: never zero, never absurd.
double usable_font_size(const Word& word);

FontFace most_used_face(const Page& page, const std::vector<int>& words);

// Where each of `words` sits for line grouping, lines told apart by box bottoms.
std::vector<WordHeight> heights_by_bottom(const Page& page, const std::vector<int>& words);

// Lines top to bottom. Words with a box that is not finite are left out; words
// of a smaller size riding just above or below a line (footnote markers,
// superscripts) join the line they overlap.
// Words marked in `skip` (already placed in a table) are left out.
std::vector<Line> build_lines(const Page& page, const std::vector<char>& skip = {});

// Do two neighbouring words of a line (`prev` left of `next`) belong to
// different cells? `fs` is the line's font size.
bool separate_cells(const Word& prev, const Word& next, double fs, const ChunkSettings& settings = {});

// Re-cuts a line into chunks (used after lines are merged or split).
void cut_chunks(const Page& page, Line& line, const ChunkSettings& settings = {});

}  // namespace pallix::engine
