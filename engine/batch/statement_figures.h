// The lines of an annual report's main statements, by year: what the checks of
// one figure printed in two statements pair up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "batch/statement_balances.h"
#include "model/table.h"

namespace pallix::engine {

enum class MainStatement { income, cash_flow, balance_sheet };

struct FigureLine {
  MainStatement statement = MainStatement::income;
  std::string label;              // as printed
  std::u32string key;             // the label in comparable form, for pairing lines by label
  bool first = false;             // the statement's first line with figures
  std::string unit;               // "thousand", "million", "billion" as the heading says, or empty
  std::map<int, PrintedBalance> by_year;  // the column's year -> the figure printed in it
};

struct StatementFigures {
  std::vector<FigureLine> lines;  // document order, statement by statement
};

// Tables headed as an income statement, a statement of cash flows or a balance
// sheet covering whole years, and their lines with a figure under a column
// headed by one year. A table whose heading names a shorter period (six
// months, a quarter), a note or a segment, or two kinds of statement at once,
// gives no lines: a false pairing is worse than none. A statement of
// comprehensive income counts as the income statement only where no other is printed.
StatementFigures read_statement_figures(const std::vector<Table>& tables, const std::vector<TextLine>& text);

}  // namespace pallix::engine
