#include "layout/joined_headings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "layout/numeric_text.h"
#include "layout/writing_direction.h"
#include "text/year.h"

namespace pallix::engine {
namespace {

// More words than this in one phrase are not tried every way.
constexpr std::size_t max_phrase_words = 12;

// Where a column's body text lies, and whether it holds figures.
struct ColumnBody {
  std::optional<Span> extent;
  int cells = 0, figures = 0;
  bool holds_figures() const { return extent && figures * 2 >= cells && figures > 0; }
};

std::vector<ColumnBody> column_bodies(const Page& page, const std::vector<LineCells>& rows, int count, int cols) {
  std::vector<ColumnBody> out(cols);
  for (std::size_t i = static_cast<std::size_t>(count); i < rows.size(); ++i) {
    for (int c = 0; c < cols; ++c) {
      const DraftCell& cell = rows[i].cells[c];
      if (cell.covered || cell.col_span != 1 || cell.words.empty()) continue;
      ColumnBody& body = out[c];
      ++body.cells;
      bool figure = false;
      for (int w : cell.words) {
        const Box& b = page.words[w].box;
        if (!body.extent) body.extent = Span{b.x0, b.x1};
        body.extent->x0 = std::min(body.extent->x0, b.x0);
        body.extent->x1 = std::max(body.extent->x1, b.x1);
        figure = figure || looks_numeric(page.words[w].text);
      }
      body.figures += figure;
    }
  }
  return out;
}

// No heading line holds text in column c.
bool bare(const std::vector<LineCells>& rows, int count, int c) {
  for (int j = 0; j < count; ++j) {
    const DraftCell& cell = rows[j].cells[c];
    if (cell.covered || !cell.words.empty()) return false;
  }
  return true;
}

// A heading line below `line` holds text in columns c0..c1: they are divided.
bool divided_below(const std::vector<LineCells>& rows, int line, int count, int c0, int c1) {
  for (int j = line + 1; j < count; ++j)
    for (int c = c0; c <= c1; ++c)
      if (rows[j].cells[c].covered || !rows[j].cells[c].words.empty()) return true;
  return false;
}

// How far a heading part is from lining up with its column's figures, which
// are set flush right: by its right edge or its centre, whichever fits best.
// (The left edge would not tell: the first part starts where the phrase does
// wherever it is cut.)
double misalignment(const Box& part, const Span& column) {
  return std::min(std::abs(part.x1 - column.x1), std::abs(part.cx() - (column.x0 + column.x1) / 2));
}

// "25" of "Industriestr. 25": figures alone, years aside, head no column.
bool only_figures(const Page& page, const std::vector<int>& words) {
  return std::ranges::all_of(words, [&](int w) {
    const std::string& text = page.words[w].text;
    return looks_numeric(text) && !looks_like_year(text);
  });
}

// The best cut of `words` (left to right) into one part per column of
// `columns`, each part within `tolerance` of its column; parts are given by
// the index of their first word.
std::optional<std::vector<std::size_t>> best_cut(const Page& page, const std::vector<int>& words,
                                                 const std::vector<Span>& columns, double tolerance) {
  const std::size_t n = words.size(), k = columns.size();
  std::optional<std::vector<std::size_t>> best;
  double best_error = 0;
  std::vector<std::size_t> starts(k);
  // Every choice of k-1 cut gaps out of n-1, in order.
  const auto visit = [&](auto&& self, std::size_t part, std::size_t from) -> void {
    if (part == k) {
      double error = 0;
      for (std::size_t p = 0; p < k; ++p) {
        const std::size_t end = p + 1 < k ? starts[p + 1] : n;
        Box box;
        for (std::size_t w = starts[p]; w < end; ++w) box = box.united(page.words[words[w]].box);
        const double off = misalignment(box, columns[p]);
        if (off > tolerance) return;
        error += off;
      }
      if (!best || error < best_error) {
        best = starts;
        best_error = error;
      }
      return;
    }
    for (std::size_t s = from; s + (k - part) <= n; ++s) {
      starts[part] = s;
      self(self, part + 1, s + 1);
    }
  };
  starts[0] = 0;
  visit(visit, 1, 1);
  return best;
}

std::string text_of(const Page& page, const std::vector<int>& words) {
  std::string text;
  for (int w : words) text += page.words[w].text + " ";
  return text;
}

bool all_alike(const Page& page, const std::vector<std::vector<int>>& parts) {
  return std::ranges::all_of(parts, [&](const auto& p) { return text_of(page, p) == text_of(page, parts.front()); });
}

}  // namespace

void split_joined_headings(const Page& page, std::vector<LineCells>& rows, int count, const std::vector<Span>& gutters,
                           const HeadingSettings& settings) {
  const int cols = static_cast<int>(gutters.size()) + 1;
  count = std::min(count, static_cast<int>(rows.size()));
  if (count <= 0 || cols < 2) return;
  const std::vector<ColumnBody> bodies = column_bodies(page, rows, count, cols);
  const auto zone_start = [&](int c) { return (gutters[c - 1].x0 + gutters[c - 1].x1) / 2; };

  for (int i = 0; i < count; ++i) {
    std::vector<DraftCell>& cells = rows[i].cells;
    for (int c = 0; c < cols; ++c) {
      if (cells[c].covered || cells[c].words.empty()) continue;
      std::vector<int> words = cells[c].words;
      if (words.size() < 2 || words.size() > max_phrase_words || mostly_right_to_left(page, words)) continue;
      std::ranges::sort(words, {}, [&](int w) { return page.words[w].box.x0; });
      Box box;
      for (int w : words) box = box.united(page.words[w].box);
      int c0 = c, c1 = c + cells[c].col_span - 1;
      // A phrase placed in one column that reaches over bare neighbours.
      while (c1 + 1 < cols && bare(rows, count, c1 + 1) && box.x1 > zone_start(c1 + 1)) ++c1;
      while (c0 > 0 && bare(rows, count, c0 - 1) && box.x0 < zone_start(c0)) --c0;
      if (c1 == c0) continue;
      // Under a heading the lines below divide stand the columns' own
      // headings; it is one heading over them unless it only repeats itself
      // once per column ("Dec. 31, Dec. 31," over "2024 2023").
      const bool divided = divided_below(rows, i, count, c0, c1);
      if (words.size() < static_cast<std::size_t>(c1 - c0 + 1)) continue;
      std::vector<Span> columns;
      for (int m = c0; m <= c1; ++m) {
        if (!bodies[m].holds_figures()) break;
        columns.push_back(*bodies[m].extent);
      }
      if (columns.size() != static_cast<std::size_t>(c1 - c0 + 1)) continue;
      const auto cut = best_cut(page, words, columns, settings.joined_align * rows[i].font_size);
      if (!cut) continue;
      std::vector<std::vector<int>> parts;
      for (std::size_t p = 0; p < cut->size(); ++p) {
        const std::size_t end = p + 1 < cut->size() ? (*cut)[p + 1] : words.size();
        parts.emplace_back(words.begin() + static_cast<std::ptrdiff_t>((*cut)[p]),
                           words.begin() + static_cast<std::ptrdiff_t>(end));
      }
      if (divided && !all_alike(page, parts)) continue;
      if (std::ranges::any_of(parts, [&](const auto& p) { return only_figures(page, p); })) continue;
      for (int m = c0; m <= c1; ++m) cells[m] = DraftCell{.words = parts[static_cast<std::size_t>(m - c0)]};
      c = c1;
    }
  }
}

}  // namespace pallix::engine
