#include "layout/label_led_rows.h"

#include <algorithm>
#include <cmath>

#include "layout/median.h"
#include "layout/text_lines.h"

namespace pallix::engine {
namespace {

struct TextLineY {
  double y;     // bottom of the line's text
  double size;  // font size
};

// Lines of a set of words, top to bottom.
std::vector<TextLineY> lines_of(const Page& page, const std::vector<int>& words, const RuledRowSettings& s) {
  std::vector<TextLineY> ys;
  for (int w : words) ys.push_back({page.words[w].box.y1, usable_font_size(page.words[w])});
  std::sort(ys.begin(), ys.end(), [](const TextLineY& a, const TextLineY& b) { return a.y < b.y; });
  std::vector<TextLineY> out;
  for (const TextLineY& t : ys)
    if (out.empty() || t.y - out.back().y > s.cell_line * t.size) out.push_back(t);
  return out;
}

// First lines of paragraphs: the first line, and any line after a gap
// clearly wider than the cell's usual line pitch.
std::vector<double> paragraph_starts(const std::vector<TextLineY>& lines, const RuledRowSettings& s) {
  std::vector<double> starts;
  if (lines.empty()) return starts;
  std::vector<double> pitches;
  for (std::size_t k = 1; k < lines.size(); ++k) pitches.push_back(lines[k].y - lines[k - 1].y);
  double pitch = s.pitch * lines.front().size;
  if (!pitches.empty()) pitch = std::min(median_of(std::move(pitches), 0), pitch * s.max_pitch);
  starts.push_back(lines.front().y);
  for (std::size_t k = 1; k < lines.size(); ++k)
    if (lines[k].y - lines[k - 1].y > s.paragraph_gap * pitch) starts.push_back(lines[k].y);
  return starts;
}

}  // namespace

std::vector<double> label_led_row_starts(const Page& page, const std::vector<int>& label,
                                         const std::vector<std::vector<int>>& others, const RuledRowSettings& s) {
  const std::vector<TextLineY> label_lines = lines_of(page, label, s);
  if (label_lines.size() < 2) return {};
  const double tol = s.label_level * label_lines.front().size;
  auto near_label = [&](double y) {
    return std::any_of(label_lines.begin(), label_lines.end(),
                       [&](const TextLineY& l) { return std::abs(l.y - y) <= tol; });
  };
  // Every paragraph beside the labels starts on a label line, and at least
  // two label lines start paragraphs: then the label lines lead the rows.
  std::vector<double> led;
  std::vector<std::vector<TextLineY>> other_lines;
  int multi_paragraph_cells = 0;
  for (const auto& cell : others) {
    other_lines.push_back(lines_of(page, cell, s));
    const std::vector<double> starts = paragraph_starts(other_lines.back(), s);
    multi_paragraph_cells += starts.size() >= 2;
    for (double s : starts) {
      if (!near_label(s)) return {};
      led.push_back(s);
    }
  }
  if (multi_paragraph_cells == 0) return {};
  std::vector<double> starts;
  for (std::size_t k = 1; k < label_lines.size(); ++k) {
    const double y = label_lines[k].y;
    const bool leads = std::any_of(led.begin(), led.end(), [&](double s) { return std::abs(s - y) <= tol; });
    // A label line beside text that carries on from above is the label
    // wrapping; beside nothing at all it is a heading row of its own.
    bool beside_text = false;
    for (const auto& ls : other_lines)
      for (const TextLineY& l : ls) beside_text = beside_text || std::abs(l.y - y) <= tol;
    if (leads || !beside_text) starts.push_back(y - tol);
  }
  // The line after a heading row starts a row too (its label leads text).
  int leading = 0;
  for (const TextLineY& l : label_lines)
    leading += std::any_of(led.begin(), led.end(), [&](double s) { return std::abs(s - l.y) <= tol; });
  if (leading < 2) return {};
  return starts;
}

}  // namespace pallix::engine
