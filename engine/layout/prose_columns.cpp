#include "layout/prose_columns.h"

#include <algorithm>
#include <cctype>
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
  double first_word = 0;  // width of its first word
  int figures = 0;        // words holding a digit
  int words = 0;
  bool opens_lower = false;  // carries on a sentence
};

int words_with_digits(const Page& page, const Chunk& c) {
  return static_cast<int>(std::count_if(c.words.begin(), c.words.end(), [&](int w) {
    const std::string& t = page.words[w].text;
    return std::any_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  }));
}

// Chunks of `min_words` words or more, left to right (by left edge, then right edge).
std::vector<Candidate> prose_candidates(const Page& page, const std::vector<Line>& lines, int min_words) {
  std::vector<Candidate> cands;
  for (const Line& l : lines)
    for (const Chunk& c : l.chunks)
      if (!c.words.empty() && c.words.size() >= static_cast<std::size_t>(min_words))
        cands.push_back({c.box.x0, c.box.x1, l.baseline, l.font_size, &c.text, page.words[c.words.front()].box.width(),
                         words_with_digits(page, c), static_cast<int>(c.words.size()),
                         !c.text.empty() && std::islower(static_cast<unsigned char>(c.text.front()))});
  std::sort(cands.begin(), cands.end(),
            [](const Candidate& a, const Candidate& b) { return a.x0 != b.x0 ? a.x0 < b.x0 : a.x1 < b.x1; });
  return cands;
}

// How many different texts the candidates hold: a label repeated row after
// row is no paragraph.
long distinct_texts(const std::vector<Candidate>& cands, const std::vector<std::size_t>& group) {
  std::vector<std::string> texts;
  for (std::size_t j : group) texts.push_back(*cands[j].text);
  std::sort(texts.begin(), texts.end());
  return std::unique(texts.begin(), texts.end()) - texts.begin();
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
  if (distinct_texts(cands, group) < s.min_lines) return {};
  return group;
}

// The chunks not yet `done` that start where chunk i starts and run on as
// ragged text: a line of several words broke where the next line's first
// word would not have fitted, and the next line carries on the sentence in
// lower case. Labels of a table's rows start together too, but each ends
// where its label ends, with room to spare, and opens with a capital. Empty
// when the lines do not read so, or hold many figures.
std::vector<std::size_t> ragged_group(const std::vector<Candidate>& chunks, std::size_t i,
                                      const std::vector<char>& done, const ProseSettings& s) {
  const double tol = s.edge * chunks[i].fs;
  std::vector<std::size_t> same_start;
  for (std::size_t j = i; j < chunks.size() && chunks[j].x0 - chunks[i].x0 <= tol; ++j)
    if (!done[j]) same_start.push_back(j);
  std::sort(same_start.begin(), same_start.end(),
            [&](std::size_t a, std::size_t b) { return chunks[a].y < chunks[b].y; });
  std::vector<std::vector<std::size_t>> runs;
  for (std::size_t j : same_start) {
    if (runs.empty() || chunks[j].y - chunks[runs.back().back()].y > s.line_gap * chunks[i].fs) runs.emplace_back();
    runs.back().push_back(j);
  }
  for (std::vector<std::size_t>& run : runs) {
    // From its first long line to its last and the short line that ends the
    // paragraph: labels above or below at the same margin are not its lines.
    auto is_long = [&](std::size_t j) { return chunks[j].words >= s.min_line_words; };
    const auto first = std::find_if(run.begin(), run.end(), is_long);
    if (first == run.end()) continue;
    auto last = std::find_if(run.rbegin(), run.rend(), is_long).base();
    if (last != run.end() && chunks[*last].y - chunks[*(last - 1)].y <= s.next_line * chunks[*(last - 1)].fs) ++last;
    run = std::vector<std::size_t>(first, last);
    if (run.size() < static_cast<std::size_t>(s.min_lines)) continue;
    double measure = 0;
    int figures = 0, words = 0;
    for (std::size_t j : run) {
      measure = std::max(measure, chunks[j].x1);
      figures += chunks[j].figures;
      words += chunks[j].words;
    }
    if (figures > s.most_figures * words) continue;
    int long_lines = 0, broken = 0, carried_on = 0;
    for (std::size_t k = 0; k + 1 < run.size(); ++k) {
      const Candidate &a = chunks[run[k]], &b = chunks[run[k + 1]];
      if (a.words < s.min_line_words || b.y - a.y > s.next_line * a.fs) continue;
      ++long_lines;
      if (a.x1 + s.space * a.fs + b.first_word <= measure) continue;
      ++broken;
      carried_on += b.opens_lower;
    }
    if (broken < s.min_lines - 1 || broken < s.wrapped_share * long_lines || 2 * carried_on < broken) continue;
    if (distinct_texts(chunks, run) >= s.min_lines) return run;
  }
  return {};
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

// Columns of justified text among the lines' chunks, then columns of ragged text.
std::vector<Column> prose_columns(const Page& page, const std::vector<Line>& lines, const ProseSettings& s) {
  std::vector<Column> columns;
  const std::vector<Candidate> cands = prose_candidates(page, lines, s.min_line_words);
  std::vector<char> done(cands.size(), 0);
  for (std::size_t i = 0; i < cands.size() && cands.size() >= static_cast<std::size_t>(s.min_lines); ++i) {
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
  const std::vector<Candidate> chunks = prose_candidates(page, lines, 1);
  std::vector<char> taken(chunks.size(), 0);
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (taken[i]) continue;
    const std::vector<std::size_t> group = ragged_group(chunks, i, taken, s);
    if (group.empty()) continue;
    Column col{chunks[i].x0, chunks[i].x1, 1e300, -1e300, chunks[i].fs};
    for (std::size_t j : group) {
      col.x1 = std::max(col.x1, chunks[j].x1);  // its widest line
      col.y0 = std::min(col.y0, chunks[j].y);
      col.y1 = std::max(col.y1, chunks[j].y);
    }
    if (!has_text_beside(lines, col, s.edge * chunks[i].fs)) continue;
    // Ragged lines may happen to end together for a few lines: such a
    // justified column inside this one is a part of it.
    const double tol = s.edge * col.font_size;
    auto meets = [&](const Column& other) {
      return col.x0 < other.x1 && col.x1 > other.x0 && col.y0 <= other.y1 && col.y1 >= other.y0;
    };
    auto within = [&](const Column& other) {
      return other.x0 >= col.x0 - tol && other.x1 <= col.x1 + tol && other.y0 >= col.y0 - tol &&
             other.y1 <= col.y1 + tol;
    };
    if (std::any_of(columns.begin(), columns.end(), [&](const Column& c) { return meets(c) && !within(c); }))
      continue;
    std::erase_if(columns, within);
    for (std::size_t j : group) taken[j] = 1;
    columns.push_back(col);
  }
  return columns;
}

// The column whose text the chunk is, or -1: every chunk inside a column's
// band (the short last line of a paragraph too) is its text.
int prose_column_of(const Line& l, const Chunk& c, const std::vector<Column>& columns, const ProseSettings& s) {
  int found = -1;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const Column& col = columns[k];
    const double tol = s.edge * col.font_size, reach = s.line_gap * col.font_size;
    if (l.baseline < col.y0 - reach || l.baseline > col.y1 + reach) continue;
    if (std::abs(c.box.x0 - col.x0) <= tol && c.box.x1 <= col.x1 + tol && c.words.size() >= 2)
      found = static_cast<int>(k);
    // Anything else inside the column's edges on its lines is its text too
    // (a reference number split off by a wide justified space).
    const bool among_its_lines = l.baseline >= col.y0 - tol && l.baseline <= col.y1 + tol;
    if (among_its_lines && c.box.x0 >= col.x0 - tol && c.box.x1 <= col.x1 + tol) found = static_cast<int>(k);
    // A list's item opens left of its column and wraps under itself ("1. Heron M,").
    const bool hangs = c.box.x0 < col.x0 && c.box.x0 >= col.x0 - s.hanging_indent * col.font_size;
    if (among_its_lines && hangs && c.box.x1 <= col.x1 + tol && c.words.size() >= static_cast<std::size_t>(s.min_line_words))
      found = static_cast<int>(k);
  }
  return found;
}

}  // namespace

void split_prose_columns(const Page& page, std::vector<Line>& lines, std::vector<Line>& prose,
                         const LayoutSettings& settings) {
  const std::vector<Column> columns = prose_columns(page, lines, settings.prose);
  if (columns.empty()) return;
  std::vector<Line> kept;
  for (Line& l : lines) {
    std::vector<int> stay;
    std::vector<std::vector<int>> go(columns.size());
    for (const Chunk& c : l.chunks) {
      const int k = prose_column_of(l, c, columns, settings.prose);
      auto& into = k >= 0 ? go[static_cast<std::size_t>(k)] : stay;
      into.insert(into.end(), c.words.begin(), c.words.end());
    }
    // Each column's words on the line, left to right, as a line of its own:
    // columns side by side are not one line of text.
    std::vector<std::vector<int>> pieces;
    for (std::vector<int>& words : go)
      if (!words.empty()) pieces.push_back(std::move(words));
    std::sort(pieces.begin(), pieces.end(), [&](const std::vector<int>& a, const std::vector<int>& b) {
      return page.words[a.front()].box.x0 < page.words[b.front()].box.x0;
    });
    for (const std::vector<int>& words : pieces) prose.push_back(line_of(page, words, l, settings.chunks));
    if (pieces.empty()) kept.push_back(std::move(l));
    else if (!stay.empty()) kept.push_back(line_of(page, stay, l, settings.chunks));
  }
  lines = std::move(kept);
}

}  // namespace pallix::engine
