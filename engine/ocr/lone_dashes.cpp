/*
 * Finds dashes in the page's ink that the given words lack and returns them as new "-" words. The
 * ink is split once into labelled blobs, and each blob must then pass every test: a dash's shape,
 * clear paper around it, no overlap with a word, and a place on some word's line. Shape and
 * clearance are measured in pixels, the tests against words in points, so the em is carried in
 * both units.
 */
#include "ocr/lone_dashes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ocr/page_words.h"

namespace pallix::engine {
namespace {

// One blob of touching ink, in pixels.
struct Blob {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive
  int pixels = 0;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// Every blob of the page (8-connected), and for each pixel the blob it is
// part of (-1 for paper).
struct Blobs {
  std::vector<Blob> list;
  std::vector<std::int32_t> label;
  int width = 0;

  // Does no bounds check: callers keep x and y inside the page.
  int at(int x, int y) const {
    return label[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

Blobs blobs_of(const InkMap& ink) {
  Blobs out;
  const int w = ink.width(), h = ink.height();
  out.width = w;
  out.label.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), -1);
  // An explicit stack, so a blob covering much of the page cannot exhaust the call stack.
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!ink.at(x, y) || out.at(x, y) >= 0) continue;
      const auto id = static_cast<std::int32_t>(out.list.size());
      Blob b{x, y, x, y, 0};
      stack.push_back({x, y});
      out.label[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = id;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        ++b.pixels;
        b.x0 = std::min(b.x0, px), b.x1 = std::max(b.x1, px);
        b.y0 = std::min(b.y0, py), b.y1 = std::max(b.y1, py);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            // Ink outside the page reads as false, which also keeps the label index below in
            // range.
            if (!ink.at(nx, ny)) continue;
            std::int32_t& l =
                out.label[static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx)];
            if (l >= 0) continue;
            // Labelled when pushed, not when popped, so each pixel enters the stack once and is
            // counted once.
            l = id;
            stack.push_back({nx, ny});
          }
      }
      out.list.push_back(b);
    }
  return out;
}

// Lengths are limited in ems; fill is the inked share of the bounding box, so 60 pixels in a 20 by
// 4 box make 0.75.
bool dash_shaped(const Blob& b, double em, const LoneDashSettings& s) {
  const double length = b.width(), thickness = b.height();
  return length >= s.min_length * em && length <= s.max_length * em && thickness <= s.max_thickness * em &&
         length >= s.min_elongation * thickness && b.pixels >= s.min_fill * length * thickness;
}

// Blobs that do not make the paper around a dash less clear: a rule of the
// table (a dash often sits close to one), and a speck of noise.
bool ignorable_beside(const Blob& b, double em) {
  constexpr double kRuleInEms = 3.0;  // no glyph is this long
  constexpr double kSpeckInEms = 0.08;
  // With an em of 40 pixels the limit is 3.2, so a 3 by 3 blob is a speck, while one 120 long is a
  // rule.
  const double speck = kSpeckInEms * em;
  return std::max(b.width(), b.height()) >= kRuleInEms * em || (b.width() <= speck && b.height() <= speck);
}

bool clear_around(const Blobs& blobs, int id, double em, const LoneDashSettings& s) {
  const Blob& b = blobs.list[static_cast<std::size_t>(id)];
  const int height = static_cast<int>(blobs.label.size() / static_cast<std::size_t>(blobs.width));
  const int beside = static_cast<int>(std::ceil(s.clear_beside * em));
  const int above = static_cast<int>(std::ceil(s.clear_above * em));
  const int x0 = std::max(0, b.x0 - beside), x1 = std::min(blobs.width - 1, b.x1 + beside);
  const int y0 = std::max(0, b.y0 - above), y1 = std::min(height - 1, b.y1 + above);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int other = blobs.at(x, y);
      if (other < 0 || other == id) continue;
      // A neighbour is judged by its whole size, even if one pixel of it reaches into the window.
      if (!ignorable_beside(blobs.list[static_cast<std::size_t>(other)], em)) return false;
    }
  return true;
}

bool on_a_text_line(const Box& dash, const std::vector<Word>& words, double em, double slope,
                    const LoneDashSettings& s) {
  for (const Word& w : words) {
    // Dashes already read cannot vouch for a line; another word must.
    if (w.text == "-") continue;
    // The word's dash height, carried along the slope to the dash: at slope 0.01, a dash 200
    // points to the right is expected 2 points lower.
    const double axis = w.baseline - kDashAxis * w.font_size + slope * (dash.cx() - w.box.cx());
    if (std::abs(axis - dash.cy()) <= s.off_line * em) return true;
  }
  return false;
}

bool overlaps_a_word(const Box& dash, const std::vector<Word>& words) {
  return std::ranges::any_of(words, [&](const Word& w) {
    return w.box.x0 < dash.x1 && dash.x0 < w.box.x1 && w.box.y0 < dash.y1 && dash.y0 < w.box.y1;
  });
}

}  // namespace

std::vector<Word> lone_dashes(const InkMap& ink, double page_width, double slope, const std::vector<Word>& words,
                              const LoneDashSettings& settings) {
  std::vector<Word> dashes;
  const double em = usual_em(words);
  if (ink.width() < 2 || ink.height() < 2 || !(page_width > 0) || !(em > 0) || !std::isfinite(slope)) return dashes;
  const double point = ink.width() / page_width;  // pixels a point
  const double em_pixels = em * point;
  const Blobs blobs = blobs_of(ink);
  for (std::size_t i = 0; i < blobs.list.size(); ++i) {
    const Blob& b = blobs.list[i];
    if (!dash_shaped(b, em_pixels, settings) || !clear_around(blobs, static_cast<int>(i), em_pixels, settings))
      continue;
    // Blob edges are inclusive, hence the added 1: at 2 pixels a point, columns 100 to 119 span 50
    // to 60 points.
    const Box box{b.x0 / point, b.y0 / point, (b.x1 + 1) / point, (b.y1 + 1) / point};
    if (overlaps_a_word(box, words) || !on_a_text_line(box, words, em, slope, settings)) continue;
    Word dash;
    dash.text = "-";
    dash.box = box;
    dash.font_size = em;
    // Reverses the axis formula of on_a_text_line, so the new word's dash height falls on the
    // middle of its own ink.
    dash.baseline = box.cy() + kDashAxis * em;
    dashes.push_back(std::move(dash));
  }
  return dashes;
}

}  // namespace pallix::engine
