// A block is recognised by its shape and its words together: right-aligned
// amounts under one another, labels aligned at one edge, and labels that name
// the totals of an invoice. Shape alone would turn any list of figures in a
// report into a table; words alone would take a sentence that mentions a total.
#include "layout/totals_block.h"

#include <cmath>
#include <optional>

#include "checks/invoice_words.h"

namespace pallix::engine {
namespace {

// Labels of a totals block are short; a sentence is not one.
constexpr std::size_t kMaxLabelWords = 8;

struct BlockLine {
  int line = 0;
  std::vector<int> label;   // words
  std::vector<int> amount;  // words; empty where the form leaves the figure blank
  Box label_box;
  Box amount_box;
  bool named = false;  // its words say which total of an invoice it is
};

std::optional<BlockLine> read_line(const Line& line, int index) {
  if (line.chunks.empty()) return std::nullopt;
  BlockLine out;
  out.line = index;
  std::size_t label_end = line.chunks.size();
  if (line.chunks.back().numeric) {
    out.amount = line.chunks.back().words;
    out.amount_box = line.chunks.back().box;
    --label_end;
  }
  std::string text;
  for (std::size_t k = 0; k < label_end; ++k) {
    const Chunk& chunk = line.chunks[k];
    if (chunk.numeric) return std::nullopt;
    out.label.insert(out.label.end(), chunk.words.begin(), chunk.words.end());
    out.label_box = out.label_box.united(chunk.box);
    if (!text.empty()) text += ' ';
    text += chunk.text;
  }
  if (out.label.empty() || out.label.size() > kMaxLabelWords) return std::nullopt;
  out.named = read_invoice_line(text) != InvoiceLine::none;
  // A label with no figure belongs to a block only when it names a total.
  if (out.amount.empty() && !out.named) return std::nullopt;
  return out;
}

const BlockLine* first_amount(const std::vector<BlockLine>& run) {
  for (const BlockLine& l : run)
    if (!l.amount.empty()) return &l;
  return nullptr;
}

bool continues(const std::vector<BlockLine>& run, const BlockLine& next, const std::vector<Line>& lines,
               const TotalsBlockSettings& s) {
  const Line& line = lines[static_cast<std::size_t>(next.line)];
  const double em = line.font_size;
  if (line.baseline - lines[static_cast<std::size_t>(run.back().line)].baseline > s.max_leading * em) return false;
  const Box& head = run.front().label_box;
  const bool left = std::abs(next.label_box.x0 - head.x0) <= s.label_edge * em;
  const bool right = std::abs(next.label_box.x1 - head.x1) <= s.label_edge * em;
  if (!left && !right) return false;
  const BlockLine* anchor = first_amount(run);
  if (anchor == nullptr || next.amount.empty()) return true;
  return std::abs(next.amount_box.x1 - anchor->amount_box.x1) <= s.amount_edge * em &&
         next.amount_box.x0 > anchor->label_box.x1;
}

// Lines without a figure at either end of a run add nothing to it.
void trim(std::vector<BlockLine>& run) {
  while (!run.empty() && run.back().amount.empty()) run.pop_back();
  while (!run.empty() && run.front().amount.empty()) run.erase(run.begin());
}

bool is_block(const std::vector<BlockLine>& run, const TotalsBlockSettings& s) {
  int amounts = 0, named = 0;
  for (const BlockLine& l : run) {
    if (l.amount.empty()) continue;
    ++amounts;
    named += l.named;
  }
  return amounts >= s.min_amount_lines && named >= s.min_named_lines;
}

StreamResult as_table(const std::vector<BlockLine>& run) {
  StreamResult out;
  for (const BlockLine& l : run) {
    std::vector<DraftCell> row(2);
    row[0].words = l.label;
    row[1].words = l.amount;
    out.draft.rows.push_back(std::move(row));
    out.draft.header.push_back(false);
    out.lines.push_back(l.line);
  }
  return out;
}

std::vector<std::vector<BlockLine>> block_runs(const std::vector<Line>& lines, const std::vector<char>& free,
                                               const TotalsBlockSettings& settings) {
  std::vector<std::vector<BlockLine>> blocks;
  std::vector<BlockLine> run;
  const auto close_run = [&] {
    trim(run);
    if (is_block(run, settings)) blocks.push_back(run);
    run.clear();
  };
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    auto line = free[static_cast<std::size_t>(i)] ? read_line(lines[static_cast<std::size_t>(i)], i) : std::nullopt;
    if (line && (run.empty() || continues(run, *line, lines, settings))) {
      run.push_back(std::move(*line));
      continue;
    }
    close_run();
    if (line) run.push_back(std::move(*line));
  }
  close_run();
  return blocks;
}

}  // namespace

std::vector<StreamResult> totals_blocks(const std::vector<Line>& lines, const std::vector<char>& free,
                                        const TotalsBlockSettings& settings) {
  std::vector<StreamResult> out;
  for (const std::vector<BlockLine>& run : block_runs(lines, free, settings)) out.push_back(as_table(run));
  return out;
}

std::vector<TotalsBlockLabel> first_totals_block(const std::vector<Line>& lines, int first, int last,
                                                 const TotalsBlockSettings& settings) {
  std::vector<char> free(lines.size(), 0);
  for (int i = first; i <= last; ++i) free[static_cast<std::size_t>(i)] = 1;
  std::vector<TotalsBlockLabel> out;
  const auto runs = block_runs(lines, free, settings);
  if (runs.empty()) return out;
  for (const BlockLine& l : runs.front()) out.push_back({l.line, l.label_box});
  return out;
}

}  // namespace pallix::engine
