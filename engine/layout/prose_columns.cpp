#include "layout/prose_columns.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layout/median.h"

namespace pallix::engine {
namespace {

struct Column {
  double x0, x1;  // the justified edges
  double y0, y1;  // baselines of its first and last justified line
  double font_size;
};

// The line made of some of `from`'s words, with its own size and baseline.
Line line_of(const Page& page, const std::vector<int>& words, const Line& from, const ChunkSettings& chunking) {
  Line l;
  l.words = words;
  l.baseline = from.baseline;
  l.bold = true;
  std::vector<double> sizes;
  for (int w : words) {
    l.box = l.box.united(page.words[w].box);
    l.bold = l.bold && page.words[w].bold;
    sizes.push_back(usable_font_size(page.words[w]));
  }
  l.font_size = median_of(std::move(sizes), from.font_size);
  cut_chunks(page, l, chunking);
  return l;
}

// A chunk long enough to be a line of running text, on a line that also
// holds other text.
struct Candidate {
  double x0, x1, y, fs;
  const std::string* text;
};

// Candidates left to right (by left edge, then right edge).
std::vector<Candidate> prose_candidates(const std::vector<Line>& lines, const ProseSettings& s) {
  std::vector<Candidate> cands;
  for (const Line& l : lines)
    for (const Chunk& c : l.chunks)
      if (c.words.size() >= static_cast<std::size_t>(s.min_line_words))
        cands.push_back({c.box.x0, c.box.x1, l.baseline, l.font_size, &c.text});
  std::sort(cands.begin(), cands.end(),
            [](const Candidate& a, const Candidate& b) { return a.x0 != b.x0 ? a.x0 < b.x0 : a.x1 < b.x1; });
  return cands;
}

// The candidates not yet `done` that share both edges with candidate i
// (within half its font size) and lie close together, three lines or more of
// different text (a label repeated row after row is no paragraph); empty when
// there are not enough.
std::vector<std::size_t> justified_group(const std::vector<Candidate>& cands, std::size_t i,
                                         const std::vector<char>& done, const ProseSettings& s) {
  const double tol = s.edge * cands[i].fs;
  std::vector<std::size_t> same_edges;
  for (std::size_t j = i; j < cands.size() && cands[j].x0 - cands[i].x0 <= tol; ++j)
    if (!done[j] && std::abs(cands[j].x1 - cands[i].x1) <= tol) same_edges.push_back(j);
  // Only lines close together make one column of text.
  std::sort(same_edges.begin(), same_edges.end(),
            [&](std::size_t a, std::size_t b) { return cands[a].y < cands[b].y; });
  std::vector<std::size_t> group;
  for (std::size_t j : same_edges) {
    if (!group.empty() && cands[j].y - cands[group.back()].y > s.line_gap * cands[i].fs) {
      if (group.size() >= static_cast<std::size_t>(s.min_lines)) break;
      group.clear();
    }
    group.push_back(j);
  }
  if (group.size() < static_cast<std::size_t>(s.min_lines)) return {};
  std::vector<std::string> texts;
  for (std::size_t j : group) texts.push_back(*cands[j].text);
  std::sort(texts.begin(), texts.end());
  if (std::unique(texts.begin(), texts.end()) - texts.begin() < s.min_lines) return {};
  return group;
}

// A column beside something: other text on several of its lines, left or
// right of it. A paragraph across the page has nothing beside it.
bool has_text_beside(const std::vector<Line>& lines, const Column& col, double tol) {
  int beside = 0;
  for (const Line& l : lines) {
    if (l.baseline < col.y0 - tol || l.baseline > col.y1 + tol) continue;
    for (const Chunk& c : l.chunks)
      if (c.box.x1 < col.x0 - tol || c.box.x0 > col.x1 + tol) {
        ++beside;
        break;
      }
  }
  return beside >= 2;
}

// Columns of justified text among the lines' chunks.
std::vector<Column> prose_columns(const std::vector<Line>& lines, const ProseSettings& s) {
  const std::vector<Candidate> cands = prose_candidates(lines, s);
  std::vector<Column> columns;
  if (cands.size() < static_cast<std::size_t>(s.min_lines)) return columns;
  std::vector<char> done(cands.size(), 0);
  for (std::size_t i = 0; i < cands.size(); ++i) {
    if (done[i]) continue;
    const std::vector<std::size_t> group = justified_group(cands, i, done, s);
    if (group.empty()) continue;
    Column col{cands[i].x0, cands[i].x1, 1e300, -1e300, cands[i].fs};
    for (std::size_t j : group) {
      col.y0 = std::min(col.y0, cands[j].y);
      col.y1 = std::max(col.y1, cands[j].y);
    }
    if (!has_text_beside(lines, col, s.edge * cands[i].fs)) continue;
    for (std::size_t j : group) done[j] = 1;
    columns.push_back(col);
  }
  return columns;
}

// Every chunk inside such a column's band (the short last line of a
// paragraph too) is its text.
bool in_prose_column(const Line& l, const Chunk& c, const std::vector<Column>& columns, const ProseSettings& s) {
  bool prose_chunk = false;
  for (const Column& col : columns) {
    const double tol = s.edge * col.font_size, reach = s.line_gap * col.font_size;
    if (l.baseline < col.y0 - reach || l.baseline > col.y1 + reach) continue;
    if (std::abs(c.box.x0 - col.x0) <= tol && c.box.x1 <= col.x1 + tol && c.words.size() >= 2) prose_chunk = true;
    // Anything else inside the column's edges on its lines is its text too
    // (a reference number split off by a wide justified space).
    const bool among_its_lines = l.baseline >= col.y0 - tol && l.baseline <= col.y1 + tol;
    if (among_its_lines && c.box.x0 >= col.x0 - tol && c.box.x1 <= col.x1 + tol) prose_chunk = true;
  }
  return prose_chunk;
}

}  // namespace

void split_prose_columns(const Page& page, std::vector<Line>& lines, std::vector<Line>& prose,
                         const LayoutSettings& settings) {
  const std::vector<Column> columns = prose_columns(lines, settings.prose);
  if (columns.empty()) return;
  std::vector<Line> kept;
  for (Line& l : lines) {
    std::vector<int> stay, go;
    for (const Chunk& c : l.chunks) {
      auto& into = in_prose_column(l, c, columns, settings.prose) ? go : stay;
      into.insert(into.end(), c.words.begin(), c.words.end());
    }
    if (!go.empty()) prose.push_back(line_of(page, go, l, settings.chunks));
    if (go.empty()) kept.push_back(std::move(l));
    else if (!stay.empty()) kept.push_back(line_of(page, stay, l, settings.chunks));
  }
  lines = std::move(kept);
}

}  // namespace pallix::engine
