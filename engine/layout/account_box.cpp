// A box opens at a label that names an account fact (its limit, the credit
// left, a payment asked for) or a closing balance, with a value to its right.
// Lines below belong to it while their label starts at the opening label's
// edge (or a little set in) and their value ends at its value's right edge;
// values may be figures or not (a due date, a masked account number). Short
// callout numbers between label and value are left where they are. A line with
// longer figures beside its label is a row of a wider table: no box then.
// The box stands with at least three rows, two of them figures, and two labels
// naming account facts, so a bank's transactions never read as one.
#include "layout/account_box.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "amounts/amount.h"
#include "checks/account_facts.h"
#include "checks/balance_label.h"

namespace pallix::engine {
namespace {

constexpr double kMaxLeading = 2.5;  // em between a box's baselines
constexpr double kLabelIndent = 4;   // em a label may be set in from the first
constexpr double kCalloutReach = 2;  // em a label may start left of the first
constexpr size_t kMinRows = 3;

struct Edges {
  double label_left = 0;
  double value_right = 0;
  double font_size = 10;
};

struct BoxLine {
  std::vector<const Chunk*> label;
  const Chunk* value = nullptr;
  bool figure = false;         // the value reads as an amount
  bool other_figures = false;  // longer figures between label and value
};

bool names_fact(const std::string& label) {
  return read_account_fact(label) != AccountFact::none || read_balance_label(label) == BalanceSide::closing;
}

// The line read against the box's edges: its label chunks from the label edge,
// its value the chunk ending at the value edge.
std::optional<BoxLine> read_line(const Line& line, const Edges& edges) {
  const double slack = edges.font_size * 0.8;
  BoxLine out;
  for (const Chunk& chunk : line.chunks) {
    if (std::abs(chunk.box.x1 - edges.value_right) <= slack && !out.label.empty()) {
      out.value = &chunk;
      out.figure = reads_as_figure(chunk);
      continue;
    }
    if (chunk.box.x1 > edges.value_right + slack) continue;  // a neighbouring column
    // A callout number printed close before a label joins its chunk: reach past it.
    const bool at_label = chunk.box.x0 >= edges.label_left - edges.font_size * kCalloutReach &&
                          chunk.box.x0 < edges.label_left + edges.font_size * kLabelIndent;
    if (out.label.empty()) {
      if (at_label && !chunk.numeric) out.label.push_back(&chunk);
      continue;
    }
    if (chunk.numeric && chunk.text.size() > 2) out.other_figures = true;
  }
  if (out.label.empty() || !out.value) return std::nullopt;
  return out;
}

// Whether any of the line's words, callout numbers aside, stand in the box's span.
bool touches_box(const Line& line, const Edges& edges) {
  const double left = edges.label_left - edges.font_size * kCalloutReach;
  return std::ranges::any_of(line.chunks, [&](const Chunk& chunk) {
    const bool callout = chunk.numeric && chunk.text.size() <= 2;
    return !callout && chunk.box.x1 > left && chunk.box.x0 < edges.value_right;
  });
}

std::string text_of(const std::vector<const Chunk*>& chunks) {
  std::string text;
  for (const Chunk* c : chunks) {
    if (!text.empty()) text += ' ';
    text += c->text;
  }
  return text;
}

Cell cell_of(const std::vector<const Chunk*>& chunks) {
  Cell cell;
  cell.text = text_of(chunks);
  for (const Chunk* chunk : chunks) cell.box = cell.box.united(chunk->box);
  return cell;
}

struct Draft {
  std::vector<Row> rows;
  std::vector<int> words;
  int figures = 0;
  int facts = 0;
};

void add_row(Draft& draft, const BoxLine& line) {
  Row row;
  row.cells = {cell_of(line.label), cell_of({line.value})};
  row.box = row.cells[0].box.united(row.cells[1].box);
  for (const Chunk* chunk : line.label) draft.words.insert(draft.words.end(), chunk->words.begin(), chunk->words.end());
  draft.words.insert(draft.words.end(), line.value->words.begin(), line.value->words.end());
  draft.rows.push_back(std::move(row));
  draft.figures += line.figure;
  draft.facts += names_fact(text_of(line.label));
}

std::optional<Draft> read_box(const std::vector<Line>& lines, size_t first, const Chunk& anchor, const Chunk& value) {
  const Edges edges{anchor.box.x0, value.box.x1, std::max(lines[first].font_size, 4.0)};
  const auto opening = read_line(lines[first], edges);
  if (!opening || opening->other_figures || !opening->figure) return std::nullopt;
  Draft draft;
  add_row(draft, *opening);
  double last_baseline = lines[first].baseline;
  for (size_t i = first + 1; i < lines.size(); ++i) {
    if (lines[i].baseline - last_baseline > edges.font_size * kMaxLeading) break;
    const auto line = read_line(lines[i], edges);
    if (!line && !touches_box(lines[i], edges)) continue;  // text of a neighbouring column only
    if (!line) break;
    if (line->other_figures) return std::nullopt;
    add_row(draft, *line);
    last_baseline = lines[i].baseline;
  }
  if (draft.rows.size() < kMinRows || draft.figures < 2 || draft.facts < 2) return std::nullopt;
  return draft;
}

}  // namespace

std::vector<StatementBox> find_account_boxes(const Page& page, const std::vector<char>& taken) {
  const std::vector<Line> lines = baseline_lines(page, taken);
  std::vector<StatementBox> boxes;
  std::vector<char> used(page.words.size(), 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& chunks = lines[i].chunks;
    for (size_t k = 0; k + 1 < chunks.size(); ++k) {
      if (chunks[k].numeric || used[chunks[k].words.front()] || !names_fact(chunks[k].text)) continue;
      const Chunk* value = figure_right_of(chunks, k);
      if (!value) continue;
      auto draft = read_box(lines, i, chunks[k], *value);
      if (!draft) continue;
      boxes.push_back(box_of(page, std::move(draft->rows), std::move(draft->words), used));
      break;
    }
  }
  return boxes;
}

}  // namespace pallix::engine
