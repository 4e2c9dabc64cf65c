// A table while it is being assembled: which words go into which cell, and
// the spans. Ruled and unruled finding both produce drafts; one place turns a
// draft into the Table that later stages read.
#pragma once

#include <string>
#include <vector>

#include "model/page.h"
#include "model/table.h"

namespace pallix::engine {

struct DraftCell {
  std::vector<int> words;  // indices into Page::words
  int row_span = 1, col_span = 1;
  bool covered = false;
};

struct DraftTable {
  std::vector<std::vector<DraftCell>> rows;  // every row has the same number of cells
  std::vector<bool> header;                  // per row
  bool ruled = false;
};

// Every word of the cell prints a number, and not only years (headings
// print years) or dashes.
bool holds_amount(const Page& page, const DraftCell& cell);

// Words of one cell as text: lines top to bottom joined by one space, words in
// reading order (right to left when the words are Hebrew or Arabic).
std::string cell_text(const Page& page, std::vector<int> words);

// Makes spans agree with the covered cells: each span shrinks to the covered
// cells it really has (first come, first served, row by row), and a covered
// cell no span reaches becomes an empty cell.
void settle_spans(DraftTable& draft);

// Rows and columns with no words dropped (spans through them shrink), and
// spans anchored on an empty cell dissolved.
void drop_empty_rows_and_columns(DraftTable& draft);

// Share of the cells (a span is one cell) that hold text. Charts,
// whose axis labels and bar values line up by accident, leave most empty.
double filled_share(const DraftTable& draft);

// The finished table; rule and title marks are added by later steps.
Table finish_table(const Page& page, const DraftTable& draft);

}  // namespace pallix::engine
