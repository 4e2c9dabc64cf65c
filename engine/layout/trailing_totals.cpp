// A line is taken only when it is a label that says it is a total, set where
// the table's last label starts, and one figure that ends where the table's
// last figure ends, with nothing else on it. Blank lines between are allowed
// (forms leave air above a grand total); any other line ends the run.
#include "layout/trailing_totals.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "checks/total_label.h"
#include "layout/table_draft.h"

namespace pallix::engine {
namespace {

// How far below the line above (baselines, em) a total still belongs: forms
// leave up to four blank lines above a grand total ("TOTAL AMOUNT DUE").
constexpr double kMaxGap = 8.0;
// How close (em) the label's start and the figure's end sit to the table's.
constexpr double kEdge = 1.0;

struct LastRow {
  size_t label = 0;   // column of the last row's label
  size_t figure = 0;  // column of its last figure
  Box label_box, figure_box;
};

Box box_of(const Page& page, const std::vector<int>& words) {
  Box box;
  for (int w : words) box = box.united(page.words[w].box);
  return box;
}

// The table's last row when it is a total: a label, then figures.
std::optional<LastRow> last_total_row(const Page& page, const DraftTable& draft) {
  if (draft.rows.empty()) return std::nullopt;
  const auto& cells = draft.rows.back();
  std::optional<size_t> label, figure;
  for (size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].covered || cells[c].words.empty()) continue;
    if (holds_amount(page, cells[c])) figure = c;
    else if (!label && !figure) label = c;
    else return std::nullopt;  // text after the figures: not a plain total line
  }
  if (!label || !figure) return std::nullopt;
  if (read_total_label(cell_text(page, cells[*label].words)).rank == TotalRank::none) return std::nullopt;
  return LastRow{*label, *figure, box_of(page, cells[*label].words), box_of(page, cells[*figure].words)};
}

bool used_by(const std::vector<StreamResult>& others, int line) {
  return std::ranges::any_of(others, [&](const StreamResult& s) { return std::ranges::count(s.lines, line) > 0; });
}

// The total line `line` as (label words, figure words), or nothing.
std::optional<std::pair<std::vector<int>, std::vector<int>>> read_total_line(const Line& line, const LastRow& last) {
  if (line.chunks.size() < 2 || !line.chunks.back().numeric) return std::nullopt;
  const double em = std::max(line.font_size, 4.0);
  const Chunk& figure = line.chunks.back();
  if (std::abs(figure.box.x1 - last.figure_box.x1) > kEdge * em) return std::nullopt;
  std::vector<int> label;
  std::string text;
  for (size_t k = 0; k + 1 < line.chunks.size(); ++k) {
    if (line.chunks[k].numeric) return std::nullopt;
    label.insert(label.end(), line.chunks[k].words.begin(), line.chunks[k].words.end());
    if (!text.empty()) text += ' ';
    text += line.chunks[k].text;
  }
  if (std::abs(line.chunks.front().box.x0 - last.label_box.x0) > kEdge * em) return std::nullopt;
  if (read_total_label(text).rank == TotalRank::none) return std::nullopt;
  return std::pair{std::move(label), figure.words};
}

}  // namespace

void take_trailing_totals(const Page& page, const std::vector<Line>& lines, const std::vector<char>& free,
                          const std::vector<StreamResult>& others, StreamResult& table) {
  if (table.lines.empty()) return;
  const auto last = last_total_row(page, table.draft);
  if (!last) return;
  const size_t width = table.draft.rows.back().size();
  int previous = *std::ranges::max_element(table.lines);
  for (int i = previous + 1; i < static_cast<int>(lines.size()); ++i) {
    const Line& line = lines[static_cast<size_t>(i)];
    if (line.baseline - lines[static_cast<size_t>(previous)].baseline > kMaxGap * std::max(line.font_size, 4.0)) return;
    if (!free[static_cast<size_t>(i)] || used_by(others, i)) return;
    const auto total = read_total_line(line, *last);
    if (!total) return;
    std::vector<DraftCell> row(width);
    row[last->label].words = total->first;
    row[last->figure].words = total->second;
    table.draft.rows.push_back(std::move(row));
    table.draft.header.push_back(false);
    table.lines.push_back(i);
    previous = i;
  }
}

}  // namespace pallix::engine
