// A table as layout finds it and every later stage (checks, writers) reads it.
#pragma once

#include <string>
#include <vector>

#include "model/font_face.h"
#include "model/geometry.h"

namespace pallix::engine {

struct Cell {
  std::string text;  // words joined by one space; wrapped lines joined by one space
  Box box;           // union of its words' boxes; empty for a blank cell
  int row_span = 1;  // on the anchor cell of a span
  int col_span = 1;
  bool covered = false;  // inside a span anchored above or to the left; text empty
  bool bold = false;     // every word of the cell is bold
};

struct Row {
  std::vector<Cell> cells;         // exactly Table::columns cells
  bool header = false;             // part of the column heads
  bool rule_above = false;         // a drawn line directly above the row
  bool double_rule_below = false;  // two lines directly below (grand total)
  bool bold = false;               // every word of the row is bold
  Box box;                         // union of its cells
};

// A cell's place in its table: 0-based row (header rows included) and column.
struct CellPosition {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

// An amount cell read from a picture whose second reading saw other figures.
struct DoubtfulCell {
  CellPosition at;
  std::string as_read;     // the cell's text, from the page's reading
  std::string read_again;  // the second reading
};

struct Table {
  int page = 0;       // 1-based
  int index = 0;      // 1-based order on its page
  std::string title;  // the title line above the table, or empty
  Box box;
  int columns = 0;
  std::vector<Row> rows;  // header rows first
  bool ruled = false;     // cells came from a ruling grid
  double font_size = 0;   // points, the body text's typical size; 0 unknown
  // Amount cells read from a picture whose figures could not be read: no
  // check that counts on them gives a verdict.
  std::vector<CellPosition> unreadable_cells;
  // Amount cells read from a picture two ways: no check counts them against
  // the page, since a difference over them may be the recogniser's.
  std::vector<DoubtfulCell> doubtful_cells;
};

// Where a word of a text line stands, and in what size.
struct WordPlace {
  Box box;
  double font_size = 0;  // points; 0 unknown
};

// A line of page text that belongs to no table (headings, notes, running text).
struct TextLine {
  int page = 0;
  std::string text;
  Box box;
  double font_size = 0;  // points, the line's typical size; 0 unknown
  bool bold = false;     // every word bold
  FontFace face = FontFace::sans;
  // Each word of `text` (the text split at its spaces), left to right; empty
  // where the words' places are not known.
  std::vector<WordPlace> words;
};

}  // namespace pallix::engine
