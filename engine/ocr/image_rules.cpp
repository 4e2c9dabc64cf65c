#include "ocr/image_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ocr/page_turn.h"

namespace pallix::engine {
namespace {

// A stretch of ink along one line of the scan (a row for horizontal rules, a
// column for vertical ones, both leaning with the page).
struct Run {
  int line = 0;
  int from = 0;  // first and last pixel along the line
  int to = 0;
};

// Ink stretches at least `min_length` long along every leaning line. Along a
// horizontal line `line` the pixel at x is (x, line + slope*x); along a
// vertical one the pixel at y is (line - slope*y, y): a turned page's columns
// lean the other way from its rows.
std::vector<Run> long_runs(const InkMap& m, bool horizontal, double slope, int min_length, int max_gap) {
  const int along = horizontal ? m.width() : m.height();
  const int across = horizontal ? m.height() : m.width();
  const int lean = static_cast<int>(std::ceil(std::abs(slope) * along));
  std::vector<int> shift(static_cast<std::size_t>(along));
  for (int i = 0; i < along; ++i)
    shift[static_cast<std::size_t>(i)] = static_cast<int>(std::lround((horizontal ? slope : -slope) * i));
  std::vector<Run> runs;
  for (int line = -lean; line < across + lean; ++line) {
    int start = -1, last_ink = -1;
    auto close = [&] {
      if (start >= 0 && last_ink - start + 1 >= min_length) runs.push_back({line, start, last_ink});
      start = -1;
    };
    for (int i = 0; i < along; ++i) {
      const int other = line + shift[static_cast<std::size_t>(i)];
      if (!(horizontal ? m.at(i, other) : m.at(other, i))) continue;
      if (start >= 0 && i - last_ink - 1 > max_gap) close();
      if (start < 0) start = i;
      last_ink = i;
    }
    close();
  }
  return runs;
}

// Runs on neighbouring lines that overlap are one stroke of ink.
struct Stroke {
  int first_line = 0;
  int last_line = 0;
  int from = 0;
  int to = 0;
  double line_sum = 0;  // lines weighted by run length, for the stroke's middle
  double length_sum = 0;
};

int root(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i)
    i = parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
  return i;
}

// `runs` come line by line, each line's runs in order along it.
std::vector<Stroke> strokes_of(const std::vector<Run>& runs) {
  const int n = static_cast<int>(runs.size());
  std::vector<int> parent(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) parent[static_cast<std::size_t>(i)] = i;
  // The runs of the line before this one, as [first, end) into `runs`.
  int previous = 0, previous_end = 0, line_start = 0;
  for (int i = 0; i < n; ++i) {
    const Run& r = runs[static_cast<std::size_t>(i)];
    if (i == 0 || r.line != runs[static_cast<std::size_t>(i - 1)].line) {
      const bool adjacent = i > 0 && runs[static_cast<std::size_t>(i - 1)].line == r.line - 1;
      previous = adjacent ? line_start : i;
      previous_end = i;
      line_start = i;
    }
    for (int j = previous; j < previous_end; ++j) {
      const Run& p = runs[static_cast<std::size_t>(j)];
      if (p.from <= r.to && r.from <= p.to) parent[static_cast<std::size_t>(root(parent, i))] = root(parent, j);
    }
  }
  std::vector<int> index(static_cast<std::size_t>(n), -1);
  std::vector<Stroke> strokes;
  for (int i = 0; i < n; ++i) {
    const Run& r = runs[static_cast<std::size_t>(i)];
    int& k = index[static_cast<std::size_t>(root(parent, i))];
    const double length = r.to - r.from + 1;
    if (k < 0) {
      k = static_cast<int>(strokes.size());
      strokes.push_back({r.line, r.line, r.from, r.to, r.line * length, length});
      continue;
    }
    Stroke& s = strokes[static_cast<std::size_t>(k)];
    s.first_line = std::min(s.first_line, r.line);
    s.last_line = std::max(s.last_line, r.line);
    s.from = std::min(s.from, r.from);
    s.to = std::max(s.to, r.to);
    s.line_sum += r.line * length;
    s.length_sum += length;
  }
  return strokes;
}

// How far (points) a mark may sit beside a rule's ink and still be that ink.
constexpr double kOnRule = 1.0;

bool all_of_marks(std::string_view text, std::string_view marks) {
  return !text.empty() && text.find_first_not_of(marks) == std::string_view::npos;
}

// Marks a recogniser makes of a column rule, and of a row rule.
bool column_rule_text(std::string_view text) {
  return text.size() <= 2 && all_of_marks(text, "|[]!/\\'`:;");
}
bool row_rule_text(std::string_view text) { return all_of_marks(text, "-_~=.,"); }

bool on_a_rule(const Word& w, const ImageRules& rules, double slope) {
  if (column_rule_text(w.text))
    for (const Box& r : rules.vertical) {
      if (w.box.y1 < r.y0 || w.box.y0 > r.y1) continue;
      // The rule leans across the page: where it runs at the word's height.
      const double x = r.cx() - slope * (w.box.cy() - r.cy());
      if (w.box.x0 - kOnRule <= x && x <= w.box.x1 + kOnRule) return true;
    }
  if (row_rule_text(w.text))
    for (const Box& r : rules.horizontal) {
      if (w.box.x0 < r.x0 - kOnRule || w.box.x1 > r.x1 + kOnRule) continue;
      const double y = r.cy() + slope * (w.box.cx() - r.cx());
      if (w.box.y0 - kOnRule <= y && y <= w.box.y1 + kOnRule) return true;
    }
  return false;
}

// Marks a column rule becomes when it touches a word: "‘Kerala", "439]".
constexpr std::string_view kStuckMarks[] = {"\u2018", "\u2019", "\u201C", "\u201D", "'", "\"", "[", "]", "|", "!", "`"};

// How far (points) a word's edge may lie from a column rule for a mark at
// that edge to be the rule: about the width of the mark itself.
constexpr double kStuckReach = 2.0;

// Whether a column rule runs within reach of `x` along the word's height.
bool rule_at(const Word& w, double x, const ImageRules& rules, double slope) {
  for (const Box& r : rules.vertical) {
    if (w.box.y1 < r.y0 || w.box.y0 > r.y1) continue;
    if (std::abs(r.cx() - slope * (w.box.cy() - r.cy()) - x) <= kStuckReach) return true;
  }
  return false;
}

// Characters of UTF-8 text: bytes that start one.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The word without a mark at an edge where a column rule runs, its box
// narrowed by the mark's share of the text.
void trim_stuck_marks(Word& w, const ImageRules& rules, double slope) {
  for (const bool front : {true, false}) {
    for (const std::string_view mark : kStuckMarks) {
      const std::string_view t = w.text;
      if (t.size() <= mark.size() || !(front ? t.starts_with(mark) : t.ends_with(mark))) continue;
      if (!rule_at(w, front ? w.box.x0 : w.box.x1, rules, slope)) continue;
      const double share = w.box.width() / static_cast<double>(characters(t));
      w.text = front ? std::string(t.substr(mark.size())) : std::string(t.substr(0, t.size() - mark.size()));
      (front ? w.box.x0 : w.box.x1) += front ? share : -share;
      break;
    }
  }
}

}  // namespace

std::vector<Word> words_off_rules(std::vector<Word> words, const ImageRules& rules, double slope) {
  std::erase_if(words, [&](const Word& w) { return on_a_rule(w, rules, slope); });
  for (Word& w : words) trim_stuck_marks(w, rules, slope);
  return words;
}

InkMap::InkMap(const PagePixels& p, const ImageRuleSettings& settings) {
  if (!p.bgrx || p.width < 1 || p.height < 1 || p.bytes_per_row / 4 < p.width) return;
  width_ = p.width;
  height_ = p.height;
  ink_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row = p.bgrx + static_cast<std::size_t>(y) * static_cast<std::size_t>(p.bytes_per_row);
    std::uint8_t* out = &ink_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)];
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t* px = row + 4 * static_cast<std::size_t>(x);
      out[x] = grey_of(px) < settings.ink_level;
    }
  }
}

InkMap InkMap::turned(int quarter_turns) const {
  const int turns = ((quarter_turns % 4) + 4) % 4;
  if (turns == 0) return *this;
  InkMap out;
  const int w = width_, h = height_;
  out.width_ = turns % 2 ? h : w;
  out.height_ = turns % 2 ? w : h;
  out.ink_.resize(ink_.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto [tx, ty] = turned_place(x, y, w, h, turns);
      out.ink_[static_cast<std::size_t>(ty) * static_cast<std::size_t>(out.width_) + static_cast<std::size_t>(tx)] =
          at(x, y);
    }
  return out;
}

ImageRules rules_in_image(const InkMap& ink, double page_width, double slope, const ImageRuleSettings& settings) {
  ImageRules out;
  if (ink.width() < 2 || ink.height() < 2 || !(page_width > 0) || !std::isfinite(slope)) return out;
  const double point = ink.width() / page_width;  // pixels a point
  const int min_length = std::max(2, static_cast<int>(settings.min_length * point));
  const int max_gap = static_cast<int>(settings.max_gap * point);
  const double max_thickness = std::max(2.0, settings.max_thickness * point);
  for (const bool horizontal : {true, false}) {
    const std::vector<Run> runs = long_runs(ink, horizontal, slope, min_length, max_gap);
    for (const Stroke& s : strokes_of(runs)) {
      const int thickness = s.last_line - s.first_line + 1;
      if (thickness > max_thickness) continue;
      const double middle_along = (s.from + s.to + 1) / 2.0;
      const double line = s.line_sum / s.length_sum + 0.5;
      const double half = thickness / 2.0;
      if (horizontal) {
        const double y = line + slope * middle_along;
        out.horizontal.push_back({s.from / point, (y - half) / point, (s.to + 1) / point, (y + half) / point});
      } else {
        const double x = line - slope * middle_along;
        out.vertical.push_back({(x - half) / point, s.from / point, (x + half) / point, (s.to + 1) / point});
      }
    }
  }
  return out;
}

}  // namespace pallix::engine
