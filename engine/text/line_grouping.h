// Words grouped into lines. Page lines, the bands of a ruled cell, the phrases
// of a cell and a cell's own text all decide "same line" here; they differ only
// in the settings they pass.
#pragma once

#include <span>
#include <vector>

namespace pallix::engine {

// Where a word sits, as line grouping sees it (page units, y growing down).
struct WordHeight {
  double level = 0;      // what lines are told apart by: a baseline or a box bottom
  double font_size = 0;  // what the tolerance scales with
  double top = 0;        // the word's box, for the overlap rule
  double bottom = 0;
};

struct SameLine {
  // How far a word's level may lie from its reference's and still be on the
  // line, as a fraction of a font size.
  double tolerance = 0;
  // The reference: the line's first word, or the word just before (a chain,
  // for words ordered line by line and left to right within a line).
  enum class From { line_start, previous_word };
  From from = From::line_start;
  // Whose font size the tolerance scales with.
  enum class ScaleBy { word, reference, smaller };
  ScaleBy scale_by = ScaleBy::word;
  // A word whose box overlaps the line's box by at least this share of the
  // smaller of the two heights joins the line however far its level lies
  // (raised footnote marks); 0 leaves overlap out of it.
  double overlap_share = 0;
};

// The line (0, 1, ...) of each of `words`, which come top to bottom in the
// caller's reading order; a word starts a new line where it is not on the
// current one.
std::vector<int> line_numbers(std::span<const WordHeight> words, const SameLine& rule);

}  // namespace pallix::engine
