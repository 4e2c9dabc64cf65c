// The words that name a line, for a mismatch to quote: its cells that are not
// figures, without the marks beside them ("+", "-", "+/-", "="); where the
// line prints figures alone, the label wrapped around it, from the lines of
// words just above and below ("Cumul des revenus des" / figures / "exercices
// précédents").
#pragma once

#include <string>

#include "checks/table_columns.h"
#include "model/table.h"

namespace pallix::engine {

std::string line_label(const Table& table, const CellFigures& figures, size_t row);

}  // namespace pallix::engine
