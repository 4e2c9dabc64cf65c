#include "layout/text_lines.h"

#include <algorithm>
#include <cmath>

#include "layout/median.h"
#include "layout/numeric_text.h"

namespace pallix::engine {
namespace {

bool finite_box(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) && b.x1 >= b.x0 &&
         b.y1 >= b.y0;
}

double baseline_of(const Word& w) {
  // A baseline outside the glyph box is a reader's slip; the box bottom is close enough.
  if (std::isfinite(w.baseline) && w.baseline >= w.box.y0 && w.baseline <= w.box.y1 + w.box.height()) return w.baseline;
  return w.box.y1;
}

// Page lines go by baseline, which the words of one line share to a fraction
// of a point. A third of a size or so keeps apart lines set with little
// leading; the smaller of the two sizes, so that a large heading does not
// swallow the small print beside it. Raised marks that miss this join their
// line afterwards, by overlap.
constexpr SameLine kPageLine{
    .tolerance = 0.35, .from = SameLine::From::line_start, .scale_by = SameLine::ScaleBy::smaller};

bool is_currency_sign(std::string_view t) { return t == "$" || t == "€" || t == "£" || t == "¥" || t == "US$"; }

bool numeric_word(std::string_view t) { return looks_numeric(t) || is_currency_sign(t); }

// Two draws of the same word (some producers overprint text to fake bold).
bool same_word_drawn_twice(const Word& a, const Word& b, const ChunkSettings& s) {
  if (a.text != b.text) return false;
  const double tol = s.overprint * std::max(1.0, a.box.height());
  return std::abs(a.box.x0 - b.box.x0) < tol && std::abs(a.box.y0 - b.box.y0) < tol;
}

void finish_line(const Page& page, Line& line, const ChunkSettings& s = {}) {
  std::sort(line.words.begin(), line.words.end(),
            [&](int a, int b) { return page.words[a].box.x0 < page.words[b].box.x0; });
  std::vector<int> kept;
  for (int w : line.words) {
    bool dup = false;
    for (auto it = kept.rbegin(); it != kept.rend() && it - kept.rbegin() < 3; ++it)
      if (same_word_drawn_twice(page.words[*it], page.words[w], s)) dup = true;
    if (!dup) kept.push_back(w);
  }
  line.words = std::move(kept);
  std::vector<double> sizes, bases;
  line.box = {};
  line.bold = !line.words.empty();
  for (int w : line.words) {
    const Word& word = page.words[w];
    sizes.push_back(usable_font_size(word));
    bases.push_back(baseline_of(word));
    line.box = line.box.united(word.box);
    line.bold = line.bold && word.bold;
  }
  line.font_size = median_of(sizes, 0);
  line.baseline = median_of(bases, 0);
  line.face = most_used_face(page, line.words);
  cut_chunks(page, line, s);
}

}  // namespace

std::vector<WordHeight> heights_by_bottom(const Page& page, const std::vector<int>& words) {
  std::vector<WordHeight> heights;
  heights.reserve(words.size());
  for (int i : words) {
    const Word& w = page.words[i];
    heights.push_back({w.box.y1, usable_font_size(w), w.box.y0, w.box.y1});
  }
  return heights;
}

FontFace most_used_face(const Page& page, const std::vector<int>& words) {
  std::size_t letters[5] = {};
  for (int w : words) letters[static_cast<std::size_t>(page.words[w].face)] += page.words[w].text.size();
  return static_cast<FontFace>(std::max_element(std::begin(letters), std::end(letters)) - std::begin(letters));
}

double usable_font_size(const Word& w) {
  if (std::isfinite(w.font_size) && w.font_size >= 1 && w.font_size <= 200) return w.font_size;
  const double h = w.box.height();
  if (std::isfinite(h) && h >= 1 && h <= 200) return h;
  return 10;
}

namespace {

// "12", "-2", "(1": the first group of a number whose thousands are set
// apart by spaces, its sign included.
bool opens_spaced_number(std::string_view text) {
  for (std::string_view sign : {"-", "\u2212", "(", "+"})
    if (text.starts_with(sign)) {
      text.remove_prefix(sign.size());
      break;
    }
  return !text.empty() && text.size() <= 3 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool separate_cells(const Word& prev, const Word& next, double fs, const ChunkSettings& s) {
  // A column gap is wider than any word space of the line's font; between two
  // numbers (or a label and a number) a narrower gap already separates cells,
  // except inside a number printed with spaces between its thousands.
  const double gap = next.box.x0 - prev.box.x1;
  if (gap > s.column_gap * fs) return true;
  const bool prev_num = looks_numeric(prev.text), next_num = looks_numeric(next.text);
  if (!prev_num && !next_num) return false;
  if (prev_num && next_num) {
    // Spaces group thousands only in numbers of bare digit groups: "12 345"
    // and "-2 005,28" are one number, "1,144 193.5" two.
    const bool thousands =
        opens_spaced_number(prev.text) && is_thousands_group(next.text) && gap < s.thousands_gap * fs;
    return !thousands && gap > s.number_gap * fs;
  }
  if (is_currency_sign(prev.text) && next_num) return false;
  return gap > s.label_number_gap * fs;
}

void cut_chunks(const Page& page, Line& line, const ChunkSettings& s) {
  line.chunks.clear();
  const double fs = line.font_size > 0 ? line.font_size : 10;
  Chunk cur;
  auto flush = [&] {
    if (cur.words.empty()) return;
    cur.numeric = true;
    bool any_digit_or_dash = false;
    cur.bold = true;
    for (std::size_t k = 0; k < cur.words.size(); ++k) {
      const Word& w = page.words[cur.words[k]];
      if (k) cur.text += ' ';
      cur.text += w.text;
      cur.box = cur.box.united(w.box);
      cur.bold = cur.bold && w.bold;
      if (!numeric_word(w.text)) cur.numeric = false;
      if (looks_numeric(w.text)) any_digit_or_dash = true;
    }
    cur.numeric = cur.numeric && any_digit_or_dash;
    line.chunks.push_back(std::move(cur));
    cur = {};
  };
  for (std::size_t k = 0; k < line.words.size(); ++k) {
    const Word& w = page.words[line.words[k]];
    if (k && separate_cells(page.words[line.words[k - 1]], w, fs, s)) flush();
    cur.words.push_back(line.words[k]);
  }
  flush();
}

std::vector<Line> build_lines(const Page& page, const std::vector<char>& skip) {
  std::vector<int> order;
  order.reserve(page.words.size());
  for (int i = 0; i < static_cast<int>(page.words.size()); ++i)
    if (finite_box(page.words[i].box) && !page.words[i].text.empty() && (skip.empty() || !skip[i])) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return baseline_of(page.words[a]) < baseline_of(page.words[b]); });

  std::vector<WordHeight> heights;
  heights.reserve(order.size());
  for (int i : order) {
    const Word& w = page.words[i];
    heights.push_back({baseline_of(w), usable_font_size(w), w.box.y0, w.box.y1});
  }
  const std::vector<int> line_of = line_numbers(heights, kPageLine);
  std::vector<Line> lines(line_of.empty() ? 0 : line_of.back() + 1);
  for (std::size_t k = 0; k < order.size(); ++k) lines[line_of[k]].words.push_back(order[k]);
  for (Line& l : lines) finish_line(page, l);

  // A line of small print that sits inside a neighbour's band (superscripts,
  // footnote markers) belongs to that neighbour.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Line& l = lines[k];
    if (l.words.empty()) continue;
    int best = -1;
    double best_overlap = 0;
    for (int d : {-1, 1}) {
      const long j = static_cast<long>(k) + d;
      if (j < 0 || j >= static_cast<long>(lines.size()) || lines[j].words.empty()) continue;
      const Line& n = lines[j];
      if (l.font_size > 0.8 * n.font_size) continue;
      const double overlap = std::min(l.box.y1, n.box.y1) - std::max(l.box.y0, n.box.y0);
      if (overlap > 0.4 * l.box.height() && overlap > best_overlap) {
        best = static_cast<int>(j);
        best_overlap = overlap;
      }
    }
    if (best < 0) continue;
    Line& n = lines[best];
    const double keep_size = n.font_size, keep_base = n.baseline;
    n.words.insert(n.words.end(), l.words.begin(), l.words.end());
    l.words.clear();
    finish_line(page, n);
    n.font_size = keep_size;
    n.baseline = keep_base;
    cut_chunks(page, n);
  }
  std::erase_if(lines, [](const Line& l) { return l.words.empty(); });
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.baseline < b.baseline; });
  return lines;
}

}  // namespace pallix::engine
