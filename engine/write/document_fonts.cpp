#include "write/document_fonts.h"

#include <cmath>
#include <algorithm>
#include <map>

#include "write/running_lines.h"

namespace pallix::engine {
namespace {

constexpr double heading_ratio = 1.15;        // a size this much above the body's is a heading's
constexpr std::size_t longest_heading = 120;  // bytes; longer is a paragraph, whatever its size
constexpr int default_half_points = 22;

int half_points(double points) { return static_cast<int>(std::lround(points * 2)); }

}  // namespace

DocumentFonts document_fonts(const ConvertedDocument& doc) {
  std::map<int, std::size_t> bytes_by_size;  // half-points
  std::map<FontFace, std::size_t> bytes_by_face;
  const std::vector<bool> furniture = running_lines(doc);
  for (std::size_t i = 0; i < doc.text.size(); ++i) {
    const TextLine& line = doc.text[i];
    if (furniture[i]) continue;  // a page's header and footer say nothing of its body
    if (line.font_size > 0) bytes_by_size[half_points(line.font_size)] += line.text.size();
    bytes_by_face[line.face] += line.text.size();
  }
  for (const Table& table : doc.tables)
    if (table.font_size > 0) bytes_by_size[half_points(table.font_size)] += table.rows.size() * 20;
  DocumentFonts fonts;
  std::size_t most = 0;
  for (auto [size, bytes] : bytes_by_size) {
    if (bytes > most) most = bytes, fonts.body_half_points = size;
  }
  if (most == 0) fonts.body_half_points = default_half_points;
  most = 0;
  for (auto [face, bytes] : bytes_by_face) {
    if (bytes > most) most = bytes, fonts.face = face;
  }
  int level = 0;
  for (auto it = bytes_by_size.rbegin(); it != bytes_by_size.rend() && level < 3; ++it) {
    if (it->first >= fonts.body_half_points * heading_ratio) fonts.heading_half_points[level++] = it->first;
  }
  fonts.heading_levels = level;
  // Levels the sizes left unset step down from the last one set, never below the body.
  for (int l = level; l < 3; ++l) {
    const int above = l > 0 ? fonts.heading_half_points[l - 1] : fonts.body_half_points + 8;
    fonts.heading_half_points[l] = std::max(fonts.body_half_points, above - 2);
  }
  return fonts;
}

int heading_level(const TextBlock& block, const DocumentFonts& fonts) {
  if (block.lines.size() > 2 || block.text().size() > longest_heading) return 0;
  const int size = half_points(block.font_size);
  for (int l = 0; l < fonts.heading_levels; ++l)
    if (size >= fonts.heading_half_points[l]) return l + 1;
  // A bold line in the body's size heads what follows it, a level below the sizes.
  if (block.bold && block.lines.size() == 1 && size >= fonts.body_half_points) return std::min(3, fonts.heading_levels + 1);
  return 0;
}

}  // namespace pallix::engine
