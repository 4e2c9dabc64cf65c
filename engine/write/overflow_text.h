// Cell text too long for one cell: the cell keeps its beginning and the whole
// text goes to the Text sheet, so nothing is lost.
#pragma once

#include <string>
#include <vector>

namespace pallix::engine {

struct OverflowText {
  int page = 0;
  std::string where;  // "Page 2 Table 1, cell B7"
  std::string text;   // the whole text
};

using OverflowTexts = std::vector<OverflowText>;

}  // namespace pallix::engine
