#include "job/stages.h"

#include <filesystem>

#include "checks/available_credit.h"
#include "checks/balances_by_type.h"
#include "checks/cross_page.h"
#include "checks/formulas_across_tables.h"
#include "checks/invoice_links.h"
#include "checks/rate_bases.h"
#include "checks/summary_transactions.h"
#include "checks/tie_out.h"
#include "job/inputs.h"
#include "ocr/library_path.h"
#include "pdf/page_pictures.h"
#include "write/checks_sheet_addition.h"
#include "write/marked_pdf.h"
#include "write/output_name.h"
#include "write/output_signature.h"
#include "write/xlsx_writer.h"

#include <memory>

namespace pallix::engine {
namespace {

std::vector<TableCheck> check_all(const std::vector<Table>& tables, const std::vector<TextLine>& text) {
  // The whole document is read before any table is judged: "in thousands" or
  // "may not add due to rounding" is often printed after the table it governs.
  DocumentNotes notes;
  for (const TextLine& line : text) notes.scan(line.text);
  for (const Table& table : tables) {
    notes.scan(table.title);
    for (const Row& row : table.rows) {
      if (!row.header) continue;
      for (const Cell& cell : row.cells) notes.scan(cell.text);  // "(in thousands)" above the columns
    }
  }
  auto checks = check_document(tables, notes);
  check_summary_against_transactions(tables, checks);
  check_invoice_links(tables, checks);
  check_rate_bases(tables, text, checks);
  check_available_credit(tables, checks);
  check_balances_by_type(tables, checks);
  check_formulas_across_tables(tables, notes, checks);
  return checks;
}

}  // namespace

Stages standard_stages(const OutputDisk& disk) {
  auto shared_disk = std::make_shared<const OutputDisk>(disk);
  // One reader for the run: it owns the recognition library once loaded.
  auto images = std::make_shared<ImagePageReader>(vision_library_path());
  return Stages{
      .read_image_page = [images](const PdfDocument& pdf, const Page& page) { return images->read(pdf, page); },
      .find_tables = [](const Page& page) { return find_tables(page); },
      .check_tables = check_all,
      // Workbooks and Word documents carry Pallix's mark in their properties,
      // the marked copy in its document information.
      .write_excel =
          [shared_disk](const ConvertedDocument& doc, const std::string& stem) {
            return write_output(
                stem, ".xlsx", package_written_by_pallix,
                [&](ByteSink& out) { return write_xlsx(doc, out, std::filesystem::path(stem).parent_path().string()); },
                *shared_disk);
          },
      .write_word =
          [shared_disk](const ConvertedDocument& doc, const std::string& stem, WordLayout layout) {
            const std::vector<PagePicture> pictures = read_page_pictures(doc.source_path, doc.page_to_pdf);
            return write_output(
                stem, ".docx", package_written_by_pallix,
                [&](ByteSink& out) { return write_docx(doc, out, layout, pictures); }, *shared_disk);
          },
      .write_marked_pdf =
          [shared_disk](const ConvertedDocument& doc, const std::string& stem) {
            return write_output(
                stem, kMarkedCopySuffix, pdf_written_by_pallix,
                [&](ByteSink& out) { return write_marked_pdf(doc, out); }, *shared_disk);
          },
      .add_to_checks_sheet =
          [shared_disk](const std::string& workbook, const std::vector<CrossCheckLine>& lines) {
            return add_to_checks_sheet(workbook, lines, *shared_disk);
          },
  };
}

}  // namespace pallix::engine
