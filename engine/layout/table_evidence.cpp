#include "layout/table_evidence.h"

#include <algorithm>
#include <string>
#include <vector>

#include "layout/numeric_text.h"
#include "layout/text_lines.h"

namespace pallix::engine {
namespace {

int rows_with_cells(const DraftTable& d, int at_least) {
  int n = 0;
  for (const auto& row : d.rows) {
    int filled = 0;
    for (const auto& cell : row) filled += !cell.covered && !cell.words.empty();
    n += filled >= at_least;
  }
  return n;
}

// Rows with at least `at_least` cells that hold more than numbers of one or
// two digits: a note's marker in the margin ("3" in a circle) is no cell of
// data.
int rows_with_data_cells(const Page& page, const DraftTable& d, int at_least) {
  auto marker = [&](int w) {
    const std::string& t = page.words[w].text;
    return t.size() <= 2 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  };
  int n = 0;
  for (const auto& row : d.rows) {
    int filled = 0;
    for (const auto& cell : row)
      filled += !cell.covered && !cell.words.empty() && !std::all_of(cell.words.begin(), cell.words.end(), marker);
    n += filled >= at_least;
  }
  return n;
}

// Cells that hold text, and of them those with at least `min_words` words.
struct WordyCells {
  int cells = 0, wordy = 0;
};

WordyCells wordy_cells(const DraftTable& d, int min_words) {
  WordyCells out;
  for (const auto& row : d.rows)
    for (const auto& cell : row) {
      if (cell.covered || cell.words.empty()) continue;
      ++out.cells;
      out.wordy += cell.words.size() >= static_cast<std::size_t>(min_words);
    }
  return out;
}

// Most cells long runs of words: paragraphs side by side.
bool prose(const DraftTable& d, const EvidenceSettings& s) {
  const WordyCells n = wordy_cells(d, s.long_cell_words);
  return n.cells == 0 || 3 * n.wordy > n.cells;
}

// Footnotes set as a hanging list: markers ("*", "a", "1", "†") in the first
// column, sentences beside them.
bool footnote_list(const Page& page, const DraftTable& d) {
  int markers = 0, sentences = 0, rows = 0;
  for (const auto& row : d.rows) {
    int words_after = 0;
    for (std::size_t c = 1; c < row.size(); ++c)
      words_after += row[c].covered ? 0 : static_cast<int>(row[c].words.size());
    const auto& first = row[0].words;
    if (first.empty() && words_after == 0) continue;
    ++rows;
    if (first.size() == 1 && page.words[first[0]].text.size() <= 3) ++markers;
    if (words_after >= 4) ++sentences;
  }
  return rows > 0 && 10 * markers >= 8 * rows && 2 * sentences >= rows;
}

// The most amounts one line of the cell sets apart from each other.
int amounts_side_by_side(const Page& page, const std::vector<int>& words, const ChunkSettings& chunking) {
  std::vector<const Word*> sorted;
  for (int w : words) sorted.push_back(&page.words[w]);
  std::sort(sorted.begin(), sorted.end(), [](const Word* a, const Word* b) { return a->box.cy() < b->box.cy(); });
  int most = 0;
  for (std::size_t first = 0; first < sorted.size();) {
    // One line: words whose middles lie within half a type size of its first.
    const double size = usable_font_size(*sorted[first]);
    std::size_t end = first + 1;
    while (end < sorted.size() && sorted[end]->box.cy() - sorted[first]->box.cy() < 0.5 * size) ++end;
    std::vector<const Word*> line(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                                  sorted.begin() + static_cast<std::ptrdiff_t>(end));
    std::sort(line.begin(), line.end(), [](const Word* a, const Word* b) { return a->box.x0 < b->box.x0; });
    int amounts = 0;
    const Word* previous = nullptr;
    for (const Word* w : line) {
      if (looks_numeric(w->text) &&
          (!previous || separate_cells(*previous, *w, usable_font_size(*w), chunking)))
        ++amounts;
      previous = w;
    }
    most = std::max(most, amounts);
    first = end;
  }
  return most;
}

}  // namespace

bool ruled_columns_hold(const Page& page, const DraftTable& d, const ChunkSettings& chunking,
                        const EvidenceSettings& s) {
  int with_amounts = 0, crowded = 0;
  for (const auto& row : d.rows)
    for (const auto& cell : row) {
      if (cell.covered || cell.words.empty()) continue;
      const int amounts = amounts_side_by_side(page, cell.words, chunking);
      with_amounts += amounts > 0;
      crowded += amounts >= s.crowded_cell_amounts;
    }
  return crowded < 2 || crowded < s.crowded_share * with_amounts;
}

bool unruled_table_holds(const Page& page, const DraftTable& d, UnruledEvidence evidence, const EvidenceSettings& s) {
  const int full_rows = rows_with_cells(d, 2);
  const int ncols = d.rows.empty() ? 0 : static_cast<int>(d.rows[0].size());
  // Two lines of two columns each are too little to tell a table from labels
  // that happen to line up (a chart's legend, a signature block).
  if (ncols < 2 || full_rows < 2 || (full_rows == 2 && ncols == 2)) return false;
  // Two rows only (a chart's axis under its end labels): both must be mostly filled.
  if (d.rows.size() == 2)
    for (const auto& row : d.rows) {
      int filled = 0;
      for (const auto& cell : row) filled += cell.covered || !cell.words.empty();
      if (2 * filled < ncols) return false;
    }
  if (prose(d, s) || footnote_list(page, d)) return false;
  if (evidence.amounts) return true;
  // Without amounts (address blocks, letterheads, label-value pairs side by
  // side look the same): three columns over three rows, or a bold head.
  return rows_with_data_cells(page, d, 2) >= 3 && (ncols >= 3 || evidence.bold_head);
}

bool ruled_table_holds(const DraftTable& d, const EvidenceSettings& s) {
  const WordyCells n = wordy_cells(d, s.paragraph_words);
  return n.cells > 0 && 2 * n.wordy <= n.cells;
}

bool filled_like_a_table(const DraftTable& draft, const EvidenceSettings& s) {
  return filled_share(draft) >= s.min_filled_share;
}

}  // namespace pallix::engine
