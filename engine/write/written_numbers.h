// The numbers a table sheet ended up holding, cell by cell, so other sheets can
// point formulas at them knowing what those cells will add up to.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "amounts/amount.h"

namespace pallix::engine {

struct WrittenNumber {
  double value = 0;
  std::string number_format;
};

struct WrittenNumbers {
  std::vector<DecimalMark> column_marks;                               // per column of the table
  std::map<std::pair<std::size_t, std::size_t>, WrittenNumber> cells;  // (row, column) of the sheet

  const WrittenNumber* at(std::size_t row, std::size_t column) const {
    const auto found = cells.find({row, column});
    return found == cells.end() ? nullptr : &found->second;
  }
  DecimalMark mark_of(std::size_t column) const {
    return column < column_marks.size() ? column_marks[column] : DecimalMark::unknown;
  }
};

}  // namespace pallix::engine
