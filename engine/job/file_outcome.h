// What happened to one input PDF: the facts both answers (JSON record and
// readable report) are written from.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch/same_figure.h"
#include "batch/statement_facts.h"
#include "model/check.h"
#include "model/table.h"

namespace pallix::engine {

struct TableOutcome {
  int page = 0;
  int index = 0;  // 1-based on its page
  std::string title;
  int rows = 0;
  int columns = 0;
  TableCheck check;
  std::vector<CellPosition> unreadable_cells;
  std::vector<DoubtfulCell> doubtful_cells;
};

struct FileOutcome {
  std::string input;  // absolute path
  bool read = false;  // the PDF was opened and its pages read
  bool wrote_output = false;
  std::optional<std::string> error;  // why nothing was written, one sentence
  int pages = 0;
  std::vector<std::string> outputs;     // absolute paths written
  std::vector<TableOutcome> tables;     // document order
  std::vector<int> pages_recognised;    // words read from the page's picture by text recognition
  std::vector<int> pages_without_text;  // no words at all (scans, outlined text, blank): nothing read from them
  std::vector<int> unreadable_pages;    // damaged pages skipped
  // Pages skipped for costing more work than the page limits allow, each with
  // why ("it shows more than 200,000 characters").
  std::vector<std::pair<int, std::string>> skipped_pages;
  std::vector<std::string> notes;  // sentences for the user beside the result
  StatementFacts statement;        // for the checks across the statements of a folder
  std::vector<SameFigureCheck> same_figures;  // figures this PDF prints in two of its statements
};

// MISMATCH when any table mismatches, TIE when any table was checked and all
// checked ones tie, UNCHECKED otherwise.
Verdict file_verdict(const FileOutcome& outcome);

}  // namespace pallix::engine
