// A live formula that redoes one check from the cells of the table's own sheet,
// so a reader can change a figure and watch the total follow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/check.h"
#include "write/written_numbers.h"

namespace pallix::engine {

// The formula (with its leading "=") that recomputes `mark` from the sheet
// `sheet_name`, or nothing when none can be made faithfully: the check's figures
// are not all on that sheet as numbers, or no single combination of the cells
// it names gives `computed`. A formula is only offered once the sheet's own
// numbers, added as it says, come to `computed`.
// A line amount or a tax (quantity times price, base times rate) is the one
// product of two of its rows' figures that, rounded to the `computed_decimals`
// the check printed, comes to `computed`; with -1 no product is tried.
// A figure the check took from another table's sheet, as that sheet holds it.
struct FigureOnSheet {
  std::string sheet_name;
  std::size_t row = 0, column = 0;
  double value = 0;
};

// `elsewhere` are the figures of mark.elsewhere as their sheets hold them, all
// of them or none: a total over a table begun on earlier pages adds them too.
std::optional<std::string> recompute_formula(const Mark& mark, const std::string& sheet_name,
                                             const WrittenNumbers& sheet, double computed, int computed_decimals = -1,
                                             const std::vector<FigureOnSheet>& elsewhere = {});

// 'Sheet name'!C12, the apostrophes in the name doubled.
std::string cell_on_sheet(const std::string& sheet_name, std::size_t row, std::size_t column);

}  // namespace pallix::engine
