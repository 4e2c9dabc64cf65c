/*
 * Builds a quotable name for a table row from its non-figure cells. When the row yields no words,
 * it borrows them from the adjacent rows, but only from rows that hold neither figures nor marks,
 * so a neighbouring line's own label is not taken.
 */
#include "checks/line_label.h"

#include <algorithm>
#include <string_view>

namespace pallix::engine {
namespace {

bool is_mark(std::string_view text) {
  for (std::string_view mark : {"+", "-", "\u2212", "\u2013", "+/-", "+/\u2212", "-/+", "\u00b1", "="})
    if (text == mark) return true;
  return false;
}

std::string words_of(const Table& table, const CellFigures& figures, size_t row) {
  std::string label;
  const Row& line = table.rows[row];
  for (size_t c = 0; c < line.cells.size(); ++c) {
    const std::string& text = line.cells[c].text;
    // The size test comes first because a row may have fewer figure entries than cells; a cell
    // beyond them counts as words.
    if (text.empty() || is_mark(text) || (c < figures[row].size() && figures[row][c])) continue;
    label += (label.empty() ? "" : " ") + text;
  }
  return label;
}

// A row of words alone, in the body: a fragment of a wrapped label.
bool words_alone(const Table& table, const CellFigures& figures, size_t row) {
  // Callers pass row + 1 unchecked, so the last row of the table is caught here, before any
  // indexing.
  if (row >= table.rows.size() || table.rows[row].header) return false;
  const auto& cells = table.rows[row].cells;
  const bool figure =
      std::any_of(figures[row].begin(), figures[row].end(), [](const auto& f) { return f.has_value(); });
  const bool mark = std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return is_mark(c.text); });
  return !figure && !mark;
}

}  // namespace

std::string line_label(const Table& table, const CellFigures& figures, size_t row) {
  std::string label = words_of(table, figures, row);
  if (!label.empty()) return label;
  const std::string above = row > 0 && words_alone(table, figures, row - 1) ? words_of(table, figures, row - 1) : "";
  const std::string below = words_alone(table, figures, row + 1) ? words_of(table, figures, row + 1) : "";
  // The space goes in only when both halves exist; with neither, the label is empty.
  return above.empty() || below.empty() ? above + below : above + " " + below;
}

}  // namespace pallix::engine
