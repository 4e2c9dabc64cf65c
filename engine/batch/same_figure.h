// One figure printed in two statements: net income in the income statement and
// at the top of the cash-flow statement, closing cash in the cash-flow
// statement and cash in the balance sheet, and a year's figures as that year's
// report prints them and as the next year's report prints them again.
#pragma once

#include <string>
#include <vector>

#include "batch/continuity.h"
#include "batch/statement_figures.h"
#include "model/check.h"

namespace pallix::engine {

struct SameFigureCheck {
  std::string label;  // the line as the first statement prints it
  std::string from;   // the file of the first statement (the earlier year's, across years)
  std::string to;
  int year = 0;                     // the column both figures stand in
  std::vector<std::string> values;  // the two figures, as printed
  Verdict verdict = Verdict::unchecked;  // TIE when the two agree exactly
};

// Pairs within one file: net income, and closing cash. A line is paired only
// when it is the one line of its kind for that year in the file and both
// statements print in the same unit.
std::vector<SameFigureCheck> same_figures_within(const std::string& name, const StatementFigures& figures);

// Pairs across the files of a folder, in name order: net income and closing
// cash where a file lacks the other statement and exactly one other file has
// it for that year; and each line of a statement's prior-year column against
// the same line (by label, once in each) of the one file whose statement of
// that kind has that year as its latest.
std::vector<SameFigureCheck> same_figures_across(const std::vector<NamedStatement>& files);

}  // namespace pallix::engine
