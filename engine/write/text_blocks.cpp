#include "write/text_blocks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pallix::engine {
namespace {

constexpr double same_size_share = 0.15;   // sizes this close are one font size
constexpr double joined_gap_lines = 0.75;  // gap under a line, in its heights, that still continues a block
constexpr double full_line_share = 0.12;   // a line ending this share of the block's width short ends a paragraph
constexpr double gutter_points = 6;        // the narrowest gap that sets columns apart
constexpr std::size_t most_columns = 4;
constexpr long min_running_words = 4;      // a line of fewer words does not run on into the next
constexpr std::size_t longest_label = 4;   // bytes of a list's number or bullet ("12.", "(a)", "•")
constexpr double label_gap_ems = 3;        // how far left of its paragraph a label may stand

bool is_letter(unsigned char c) { return std::isalpha(c) || c >= 0x80; }

bool opens_with_bullet(const std::string& text) {
  return text.starts_with("\xE2\x80\xA2") || text.starts_with("\xE2\x96\xAA") || text.starts_with("- ");
}

bool continues(const TextBlock& block, const TextLine& next) {
  const TextLine& last = *block.lines.back();
  if (opens_with_bullet(next.text)) return false;
  if (last.bold != next.bold || last.face != next.face) return false;
  // A list of figures or short entries is not running text.
  if (std::count(last.text.begin(), last.text.end(), ' ') + 1 < min_running_words) return false;
  const double size = std::max(last.font_size, next.font_size);
  if (size > 0 && std::abs(last.font_size - next.font_size) > same_size_share * size) return false;
  const double height = last.box.height();
  const double gap = next.box.y0 - last.box.y1;
  if (gap < -height / 2 || gap > height * joined_gap_lines) return false;
  const double overlap = std::min(last.box.x1, next.box.x1) - std::max(last.box.x0, next.box.x0);
  if (overlap < 0.5 * std::min(last.box.width(), next.box.width())) return false;
  const double right = std::max(block.box.x1, next.box.x1);
  const double width = right - std::min(block.box.x0, next.box.x0);
  return last.box.x1 >= right - full_line_share * width;
}

// Splits `items` where nothing crosses a line drawn along `horizontal` (y) or
// across (x); each part in order.
std::vector<std::vector<PageItem>> cut(std::vector<PageItem> items, bool horizontal, double gap) {
  auto lo = [&](const PageItem& i) { return horizontal ? i.box.y0 : i.box.x0; };
  auto hi = [&](const PageItem& i) { return horizontal ? i.box.y1 : i.box.x1; };
  std::stable_sort(items.begin(), items.end(), [&](const PageItem& a, const PageItem& b) { return lo(a) < lo(b); });
  std::vector<std::vector<PageItem>> parts;
  double reach = -1e300;
  for (PageItem& item : items) {
    if (parts.empty() || lo(item) >= reach + gap) parts.emplace_back();
    reach = std::max(reach, hi(item));
    parts.back().push_back(std::move(item));
  }
  return parts;
}

Box extent(const std::vector<PageItem>& items) {
  Box box;
  for (const PageItem& item : items) box = box.united(item.box);
  return box;
}

// Reading order inside a part of the page: bands top to bottom, columns left to right.
void read(std::vector<PageItem> items, std::vector<PageItem>& out) {
  if (items.size() <= 1) {
    for (PageItem& item : items) out.push_back(std::move(item));
    return;
  }
  auto bands = cut(std::move(items), true, 0);
  if (bands.size() > 1) {
    for (auto& band : bands) read(std::move(band), out);
    return;
  }
  auto columns = cut(std::move(bands.front()), false, gutter_points);
  if (columns.size() > 1) {
    for (auto& column : columns) read(std::move(column), out);
    return;
  }
  std::stable_sort(columns.front().begin(), columns.front().end(), [](const PageItem& a, const PageItem& b) {
    return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
  });
  for (PageItem& item : columns.front()) out.push_back(std::move(item));
}

// A one-line block that is a list's number or bullet: short, and no word of
// it longer than the label itself.
bool is_label(const TextBlock& block) {
  if (block.lines.size() != 1 || block.box.empty()) return false;
  const std::string& text = block.lines.front()->text;
  return !text.empty() && text.size() <= longest_label && text.find(' ') == std::string::npos;
}

// Moves each label block into the paragraph whose first line it stands just
// left of, on the same line.
void attach_labels(std::vector<TextBlock>& blocks) {
  std::vector<bool> taken(blocks.size(), false);
  for (std::size_t l = 0; l < blocks.size(); ++l) {
    if (!is_label(blocks[l])) continue;
    const Box& label = blocks[l].box;
    const double size = std::max(1.0, label.height());
    TextBlock* home = nullptr;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      TextBlock& block = blocks[b];
      if (b == l || taken[b] || block.label != nullptr || is_label(block) || block.lines.front()->box.empty()) continue;
      const Box& first = block.lines.front()->box;
      const double gap = first.x0 - label.x1;
      if (gap < 0 || gap > label_gap_ems * size || label.cy() < first.y0 || label.cy() > first.y1) continue;
      if (home == nullptr || first.x0 < home->lines.front()->box.x0) home = &block;
    }
    if (home == nullptr) continue;
    home->label = blocks[l].lines.front();
    taken[l] = true;
  }
  std::vector<TextBlock> kept;
  for (std::size_t i = 0; i < blocks.size(); ++i)
    if (!taken[i]) kept.push_back(std::move(blocks[i]));
  blocks = std::move(kept);
}

}  // namespace

std::string TextBlock::text() const {
  std::string out;
  for (const TextLine* line : lines) {
    if (!out.empty()) {
      const std::size_t n = out.size();
      const bool cut_word = n >= 2 && out[n - 1] == '-' && is_letter(static_cast<unsigned char>(out[n - 2])) &&
                            !line->text.empty() && std::islower(static_cast<unsigned char>(line->text[0]));
      if (cut_word) {
        out.pop_back();  // "exam-" + "ple": the hyphen only cut the word
      } else if (out.back() != '-') {
        out += ' ';
      }
    }
    out += line->text;
  }
  return out;
}

double TextBlock::line_pitch() const {
  if (lines.size() < 2) return 0;
  return (lines.back()->box.y1 - lines.front()->box.y1) / static_cast<double>(lines.size() - 1);
}

std::vector<TextBlock> text_blocks(const std::vector<const TextLine*>& lines) {
  std::vector<const TextLine*> sorted;
  std::vector<TextBlock> blocks;
  for (const TextLine* line : lines) {
    if (!line->box.empty()) {
      sorted.push_back(line);
    } else {
      // A line without a position stands alone, at the top.
      blocks.push_back({{line}, {}, line->font_size, line->bold, line->face});
    }
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TextLine* a, const TextLine* b) { return a->box.y0 < b->box.y0; });
  for (const TextLine* line : sorted) {
    TextBlock* home = nullptr;
    for (TextBlock& block : blocks) {
      if (!block.box.empty() && continues(block, *line) && (home == nullptr || block.box.y1 > home->box.y1)) home = &block;
    }
    if (home == nullptr) {
      home = &blocks.emplace_back();
      home->font_size = line->font_size;
      home->bold = line->bold;
      home->face = line->face;
    }
    home->lines.push_back(line);
    home->box = home->box.united(line->box);
  }
  attach_labels(blocks);
  return blocks;
}

std::vector<PageBand> page_bands(std::vector<PageItem> items) {
  std::vector<PageBand> bands;
  for (auto& part : cut(std::move(items), true, 0)) {
    PageBand band;
    band.box = extent(part);
    auto columns = cut(std::move(part), false, gutter_points);
    if (columns.size() > most_columns) {
      // Read across, line by line.
      std::vector<PageItem> all;
      for (auto& column : columns)
        for (PageItem& item : column) all.push_back(std::move(item));
      std::stable_sort(all.begin(), all.end(), [](const PageItem& a, const PageItem& b) {
        return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
      });
      band.columns.push_back(std::move(all));
      bands.push_back(std::move(band));
      continue;
    }
    for (auto& column : columns) {
      std::vector<PageItem> ordered;
      read(std::move(column), ordered);
      band.columns.push_back(std::move(ordered));
    }
    bands.push_back(std::move(band));
  }
  return bands;
}

}  // namespace pallix::engine
