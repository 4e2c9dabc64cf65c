// Everything the engine learned from one PDF, as the writers and the answer need it.
#pragma once

#include <string>
#include <vector>

#include "model/check.h"
#include "model/cross_check.h"
#include "model/table.h"

namespace pallix::engine {

struct ConvertedDocument {
  std::string source_path;  // absolute path of the input PDF
  int pages = 0;
  std::vector<Table> tables;           // document order
  std::vector<TableCheck> checks;      // one per table, same order
  std::vector<TextLine> text;          // page text outside tables, reading order
  std::vector<Transform> page_to_pdf;  // Page::to_pdf per page (index page - 1); identity where unread
  std::vector<CrossCheckLine> cross_checks;  // figures this document prints twice, set against each other
};

}  // namespace pallix::engine
