#include "job/stages.h"

#include "checks/available_credit.h"
#include "checks/balances_by_type.h"
#include "checks/cross_page.h"
#include "checks/formulas_across_tables.h"
#include "checks/invoice_links.h"
#include "checks/rate_bases.h"
#include "checks/summary_transactions.h"
#include "checks/tie_out.h"
#include "ocr/library_path.h"
#include "write/atomic_file.h"
#include "write/marked_pdf.h"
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

std::expected<void, std::string> write_excel(const ConvertedDocument& doc, const std::string& final_path) {
  return write_atomically(final_path, [&](const std::string& temp_path) { return write_xlsx(doc, temp_path); });
}

std::expected<void, std::string> write_word(const ConvertedDocument& doc, const std::string& final_path,
                                            WordLayout layout) {
  return write_atomically(final_path, [&](const std::string& temp_path) { return write_docx(doc, temp_path, layout); });
}

std::expected<void, std::string> write_marked_copy(const ConvertedDocument& doc, const std::string& final_path) {
  return write_atomically(final_path, [&](const std::string& temp_path) { return write_marked_pdf(doc, temp_path); });
}

}  // namespace

Stages standard_stages() {
  // One reader for the run: it owns the recognition library once loaded.
  auto images = std::make_shared<ImagePageReader>(vision_library_path());
  return Stages{
      .read_image_page = [images](const PdfDocument& pdf, const Page& page) { return images->read(pdf, page); },
      .find_tables = [](const Page& page) { return find_tables(page); },
      .check_tables = check_all,
      .write_excel = write_excel,
      .write_word = write_word,
      .write_marked_pdf = write_marked_copy,
  };
}

}  // namespace pallix::engine
