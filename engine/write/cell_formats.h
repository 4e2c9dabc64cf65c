// The workbook's cell formats, made once per distinct look and shared by every
// cell that has it (a workbook holds a limited number of them).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <xlsxwriter.h>

namespace pallix::engine {

struct CellStyle {
  std::string number_format;  // empty: General
  bool bold = false;
  bool rule_above = false;         // thin top border: a total row
  bool double_rule_below = false;  // double bottom border: a grand total
  bool centered = false;           // a header spanning several columns
  bool flush_right = false;        // a header over a column of figures, set as they are
  std::uint32_t fill = 0;          // background colour as 0xRRGGBB; 0: none
  std::uint32_t ink = 0;           // text colour as 0xRRGGBB; 0: the default

  static CellStyle heading() {
    CellStyle style;
    style.bold = true;
    return style;
  }

  auto key() const {
    return std::tie(number_format, bold, rule_above, double_rule_below, centered, flush_right, fill, ink);
  }
  friend bool operator<(const CellStyle& a, const CellStyle& b) { return a.key() < b.key(); }
  bool plain() const {
    return !bold && !rule_above && !double_rule_below && !centered && !flush_right && number_format.empty() &&
           fill == 0 && ink == 0;
  }
};

class CellFormats {
 public:
  explicit CellFormats(lxw_workbook* workbook) : workbook_(workbook) {}

  // nullptr for the plain style (the workbook default) or when the workbook
  // cannot make another format.
  lxw_format* get(const CellStyle& style);

 private:
  lxw_workbook* workbook_;
  std::map<CellStyle, lxw_format*> made_;
};

}  // namespace pallix::engine
