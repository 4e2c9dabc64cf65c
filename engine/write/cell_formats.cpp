/*
 * Builds a workbook format the first time a style is asked for and returns the same pointer for
 * equal styles afterwards. The workbook owns the formats, so the pointers are good only until it
 * is closed.
 */
#include "write/cell_formats.h"

namespace pallix::engine {

lxw_format* CellFormats::get(const CellStyle& style) {
  if (style.plain()) return nullptr;
  if (auto found = made_.find(style); found != made_.end()) return found->second;
  lxw_format* format = workbook_add_format(workbook_);
  // A failure is not stored, so the next request for this style tries again.
  if (format == nullptr) return nullptr;
  if (!style.number_format.empty()) format_set_num_format(format, style.number_format.c_str());
  if (style.bold) format_set_bold(format);
  if (style.rule_above) format_set_top(format, LXW_BORDER_THIN);
  if (style.double_rule_below) format_set_bottom(format, LXW_BORDER_DOUBLE);
  // Centering wins when both alignments are set.
  if (style.centered) format_set_align(format, LXW_ALIGN_CENTER);
  else if (style.flush_right) format_set_align(format, LXW_ALIGN_RIGHT);
  if (style.fill != 0) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, style.fill);
  }
  if (style.ink != 0) format_set_font_color(format, style.ink);
  made_.emplace(style, format);
  return format;
}

}  // namespace pallix::engine
