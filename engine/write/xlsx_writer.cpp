#include "write/xlsx_writer.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <xlsxwriter.h>

#include "write/cell_formats.h"
#include "write/checks_sheet.h"
#include "write/first_error.h"
#include "write/output_signature.h"
#include "write/overflow_text.h"
#include "write/scratch_copy.h"
#include "write/sheet_names.h"
#include "write/table_heading.h"
#include "write/table_sheet.h"
#include "write/text_sheet.h"

namespace pallix::engine {
namespace {

std::expected<void, std::string> fill_workbook(lxw_workbook* workbook, const ConvertedDocument& doc) {
  // Saved last by Pallix: a later run may replace this workbook, until a person saves it.
  lxw_doc_properties properties{};
  const std::string written_by(kWrittenBy);
  properties.author = const_cast<char*>(written_by.c_str());  // copied by the library
  if (const lxw_error set = workbook_set_properties(workbook, &properties); set != LXW_NO_ERROR)
    return std::unexpected("could not set the workbook's properties: " + library_error_text(set));

  CellFormats formats(workbook);
  SheetNames names;

  // Sheets appear in the order they are added: the verdicts first, then the
  // tables in document order, the page text last.
  const std::string checks_name = names.claim("Checks");
  lxw_worksheet* checks = workbook_add_worksheet(workbook, checks_name.c_str());
  if (checks == nullptr) return std::unexpected(std::string("could not add the sheet \"Checks\""));

  std::vector<std::string> table_names;
  std::vector<lxw_worksheet*> table_sheets;
  table_names.reserve(doc.tables.size());
  table_sheets.reserve(doc.tables.size());
  for (const Table& table : doc.tables) {
    table_names.push_back(names.claim("Page " + std::to_string(table.page) + " Table " + std::to_string(table.index)));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, table_names.back().c_str());
    if (sheet == nullptr) return std::unexpected("could not add the sheet \"" + table_names.back() + "\"");
    table_sheets.push_back(sheet);
  }

  OverflowTexts overflow;
  std::vector<WrittenNumbers> numbers(doc.tables.size());
  std::vector<TableHeading> headings;
  headings.reserve(doc.tables.size());
  for (const Table& table : doc.tables) headings.push_back(heading_of(table, doc.text));
  for (std::size_t i = 0; i < doc.tables.size(); ++i) {
    const TableCheck* check = i < doc.checks.size() ? &doc.checks[i] : nullptr;
    auto written = write_table_sheet(table_sheets[i], table_names[i], doc.tables[i], title_with_unit(headings[i]),
                                     check, formats, overflow, numbers[i]);
    if (!written) return written;
  }
  const TableSheets sheets{table_names, headings, numbers};
  if (auto written = write_checks_sheet(checks, doc, sheets, formats); !written) return written;
  return write_text_sheets(workbook, names, doc.text, overflow, formats);
}

}  // namespace

std::expected<void, std::string> write_xlsx(const ConvertedDocument& doc, const std::string& path) {
  // Not the library's constant-memory mode: it keeps a 16,384-column row buffer
  // and an open temporary file per worksheet, about 140 MB and a thousand file
  // descriptors for a thousand tables, against about 30 MB this way. A table
  // fits on a page, so no single sheet is large; the document itself is already
  // held in memory whole.
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  // The library assembles the package in temporary files; they go beside the
  // workbook, the one place the confined engine may write.
  std::string folder = path.substr(0, path.find_last_of('/') + 1);
  if (folder.empty()) folder = ".";
  options.tmpdir = folder.data();
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (workbook == nullptr) return std::unexpected(std::string("could not start a workbook (out of memory)"));

  if (auto filled = fill_workbook(workbook, doc); !filled) {
    lxw_workbook_free(workbook);  // discards everything; nothing has touched the file yet
    return filled;
  }
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR) {
    // Past the point where the file was created, what is there is a fragment.
    if (closed != LXW_ERROR_CREATING_XLSX_FILE) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
    return std::unexpected("could not save the workbook: " + library_error_text(closed));
  }
  return {};
}

std::expected<void, std::string> write_xlsx(const ConvertedDocument& doc, ByteSink& out,
                                            const std::string& scratch_folder) {
  return write_through_scratch_file(scratch_folder, out,
                                    [&](const std::string& path) { return write_xlsx(doc, path); });
}

}  // namespace pallix::engine
