// The steps a PDF goes through after it is read, as replaceable functions: the
// job runs the real ones, tests run fakes (a writer that fails, a table finder
// that finds a known table) without the other rooms' behaviour in the way.
#pragma once

#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "job/image_pages.h"
#include "layout/find_tables.h"
#include "model/check.h"
#include "model/cross_check.h"
#include "model/document.h"
#include "model/page.h"
#include "model/table.h"
#include "write/docx_writer.h"
#include "write/output_disk.h"

namespace pallix::engine {

struct Stages {
  // Words for a page that has none but draws images; unset, such pages stay unread.
  ReadImagePage read_image_page;
  std::function<PageLayout(const Page&)> find_tables;
  // One check per table, in order; `text` is the page text outside the tables,
  // which says whether the document's amounts are rounded.
  std::function<std::vector<TableCheck>(const std::vector<Table>&, const std::vector<TextLine>& text)> check_tables;
  // The writers take the output stem ("/out/a") and write "/out/a.xlsx", ".docx" or
  // ".checked.pdf" all-or-nothing, or "/out/a (2).xlsx" and so on where a file
  // Pallix did not write already has the name; each returns the path it wrote.
  using Writer =
      std::function<std::expected<std::string, std::string>(const ConvertedDocument&, const std::string& output_stem)>;
  Writer write_excel;
  std::function<std::expected<std::string, std::string>(const ConvertedDocument&, const std::string& output_stem,
                                                        WordLayout)>
      write_word;
  // The copy of the PDF with its checked totals marked.
  Writer write_marked_pdf;
  // Adds a folder's checks across statements to a workbook written earlier in
  // the run (its path); unset, workbooks keep only their own checks.
  std::function<std::expected<void, std::string>(const std::string&, const std::vector<CrossCheckLine>&)>
      add_to_checks_sheet;
};

// Table finding, the totals check and the writers of the engine, writing
// through `disk`.
Stages standard_stages(const OutputDisk& disk = {});

}  // namespace pallix::engine
