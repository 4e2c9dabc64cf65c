// A box is anchored on a label that names an opening balance and has a figure
// to its right. Lines below belong to it while their label starts at the
// anchor's label edge or set in from it, or ends where the anchor's label ends
// (labels set flush right against their figures, often closed by a colon), and
// their figure ends at the anchor's figure edge; a label with no figure is the first half of a wrapped one.
// Anything else on those lines (the running text of a neighbouring column,
// callout numbers beside the labels) is left where it is. The box ends at the
// first line that is not of it; it stands only if a closing balance came on
// the way. Lines right under the closing balance in the same columns ("Over
// this period your balance increased by") belong to it too.
#include "layout/statement_box.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "amounts/amount.h"
#include "checks/balance_label.h"
#include "layout/median.h"

namespace pallix::engine {
namespace {

// How far left of the box's labels (font sizes) a date or reference column of
// a transactions table would stand.
constexpr double kTableReach = 12;

struct Edges {
  double label_left = 0;
  double label_right = 0;
  double figure_left = 0;
  double figure_right = 0;
  double font_size = 10;
};

struct BoxLine {
  const Chunk* label = nullptr;
  const Chunk* figure = nullptr;
  bool other_figures = false;  // a date or an amount beside the label: a row of a wider table
};

// A label starts at the box's label edge or a little set in from it, or ends
// at the anchor label's right edge.
bool aligned_as_label(const Chunk& chunk, const Edges& edges, double slack) {
  if (chunk.numeric || chunk.box.x1 >= edges.figure_left) return false;
  const bool flush_left =
      chunk.box.x0 >= edges.label_left - slack && chunk.box.x0 < edges.label_left + edges.font_size * 4;
  return flush_left || std::abs(chunk.box.x1 - edges.label_right) <= slack;
}

// The figure of a line at the box's right edge and the label at its left one.
BoxLine read_line(const Line& line, const Edges& edges) {
  BoxLine out;
  const double slack = edges.font_size * 0.8;
  for (const Chunk& chunk : line.chunks) {
    const bool under_figure = chunk.box.x1 > edges.figure_left && chunk.box.x0 < edges.figure_right;
    if (!out.figure && under_figure && reads_as_figure(chunk)) {
      out.figure = &chunk;
    } else if (!out.label && aligned_as_label(chunk, edges, slack)) {
      out.label = &chunk;
    } else if (chunk.numeric && chunk.text.size() > 2 && chunk.box.x1 < edges.figure_left &&
               chunk.box.x0 > edges.label_left - edges.font_size * kTableReach) {
      out.other_figures = true;  // callout numbers ("1", "12") are no figures of a table
    }
  }
  return out;
}

Cell cell_of(const std::vector<const Chunk*>& chunks) {
  Cell cell;
  for (const Chunk* chunk : chunks) {
    if (!cell.text.empty()) cell.text += ' ';
    cell.text += chunk->text;
    cell.box = cell.box.united(chunk->box);
  }
  return cell;
}

struct Draft {
  std::vector<Row> rows;
  std::vector<int> words;
  bool closed = false;
};

void add_row(Draft& draft, const std::vector<const Chunk*>& label, const Chunk& figure) {
  Row row;
  row.cells = {cell_of(label), cell_of({&figure})};
  row.box = row.cells[0].box.united(row.cells[1].box);
  for (const Chunk* chunk : label) draft.words.insert(draft.words.end(), chunk->words.begin(), chunk->words.end());
  draft.words.insert(draft.words.end(), figure.words.begin(), figure.words.end());
  draft.rows.push_back(std::move(row));
}

// The box that opens at `anchor` on line `first`, or nothing.
std::optional<Draft> read_box(const std::vector<Line>& lines, size_t first, const Chunk& anchor, const Chunk& figure) {
  const Edges edges{anchor.box.x0, anchor.box.x1, figure.box.x0, figure.box.x1, std::max(lines[first].font_size, 4.0)};
  Draft draft;
  add_row(draft, {&anchor}, figure);
  std::vector<const Chunk*> wrapped;
  int table_rows = read_line(lines[first], edges).other_figures ? 1 : 0;
  double last_bottom = lines[first].box.y1;
  for (size_t i = first + 1; i < lines.size(); ++i) {
    // A gap of a few blank lines still keeps a box together; more ends it.
    if (lines[i].box.y0 - last_bottom > edges.font_size * 4) break;
    const BoxLine line = read_line(lines[i], edges);
    if (!line.label && !line.figure) continue;  // text of a neighbouring column only
    // Lines with dates or amounts beside their labels are the rows of a
    // statement's transactions, whose balance column only looks like a box.
    if (line.other_figures && ++table_rows >= 2) return std::nullopt;
    if (!line.figure) {
      if (draft.closed || wrapped.size() >= 2) break;
      wrapped.push_back(line.label);
      last_bottom = lines[i].box.y1;
      continue;
    }
    if (!line.label && wrapped.empty()) break;
    if (line.label) wrapped.push_back(line.label);
    const BalanceSide side = read_balance_label(cell_of(wrapped).text);
    if (draft.closed && side != BalanceSide::none) break;
    add_row(draft, wrapped, *line.figure);
    wrapped.clear();
    last_bottom = lines[i].box.y1;
    if (side == BalanceSide::opening) return std::nullopt;  // two openings: not one box
    if (side == BalanceSide::closing || side == BalanceSide::dated) draft.closed = true;
  }
  if (!draft.closed || draft.rows.size() < 3) return std::nullopt;
  return draft;
}

}  // namespace

StatementBox box_of(const Page& page, std::vector<Row> rows, std::vector<int> words, std::vector<char>& used) {
  StatementBox box;
  box.table.page = page.number;
  box.table.columns = 2;
  for (const Row& row : rows) box.table.box = box.table.box.united(row.box);
  box.table.rows = std::move(rows);
  std::vector<double> sizes;
  for (int w : words) {
    used[w] = 1;
    sizes.push_back(usable_font_size(page.words[w]));
  }
  box.font_size = median_of(std::move(sizes), 10);
  box.words = std::move(words);
  return box;
}

// The page's free words in printed lines, one baseline each. The general line
// builder joins the lines of columns set at different spacings; a box's rows
// are told apart only by their own baselines.
bool reads_as_figure(const Chunk& chunk) {
  const auto amount = parse_amount(chunk.text);
  return amount && !amount->percent && !amount->dash;
}

const Chunk* figure_right_of(const std::vector<Chunk>& chunks, size_t label) {
  for (size_t j = label + 1; j < chunks.size(); ++j)
    if (reads_as_figure(chunks[j]) && chunks[j].text.size() > 2) return &chunks[j];
  return nullptr;
}

std::vector<Line> baseline_lines(const Page& page, const std::vector<char>& taken) {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(page.words.size()); ++i)
    if (!taken[i] && !page.words[i].text.empty() && std::isfinite(page.words[i].box.x0)) order.push_back(i);
  std::ranges::stable_sort(order, [&](int a, int b) { return page.words[a].baseline < page.words[b].baseline; });
  std::vector<Line> lines;
  for (int w : order) {
    const Word& word = page.words[w];
    const double size = usable_font_size(word);
    if (lines.empty() || word.baseline - lines.back().baseline > size * 0.5) {
      lines.push_back({});
      lines.back().baseline = word.baseline;
    }
    lines.back().words.push_back(w);
  }
  for (Line& line : lines) {
    std::ranges::sort(line.words, [&](int a, int b) { return page.words[a].box.x0 < page.words[b].box.x0; });
    std::vector<double> sizes;
    for (int w : line.words) {
      line.box = line.box.united(page.words[w].box);
      sizes.push_back(usable_font_size(page.words[w]));
    }
    line.font_size = median_of(std::move(sizes), 10);
    cut_chunks(page, line);
  }
  return lines;
}

std::vector<StatementBox> find_statement_boxes(const Page& page, const std::vector<char>& taken) {
  const std::vector<Line> lines = baseline_lines(page, taken);
  std::vector<StatementBox> boxes;
  std::vector<char> used(page.words.size(), 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& chunks = lines[i].chunks;
    for (size_t k = 0; k + 1 < chunks.size(); ++k) {
      if (chunks[k].numeric || used[chunks[k].words.front()]) continue;
      if (read_balance_label(chunks[k].text) != BalanceSide::opening) continue;
      const Chunk* figure = figure_right_of(chunks, k);
      if (!figure) continue;
      auto draft = read_box(lines, i, chunks[k], *figure);
      if (!draft) continue;
      boxes.push_back(box_of(page, std::move(draft->rows), std::move(draft->words), used));
    }
  }
  return boxes;
}

}  // namespace pallix::engine
