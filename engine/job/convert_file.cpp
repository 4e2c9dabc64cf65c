/*
 * Takes one PDF from opening to written outputs and reports the result in a FileOutcome. The pages
 * are read into a ConvertedDocument, its tables are checked, and verdicts that rest on doubtful
 * readings are withdrawn before anything is summarised or written. A failure that leaves nothing
 * to convert sets the outcome's error and returns early; problems with single pages become notes
 * beside the result. Exceptions are caught at the outer entry point and turned into errors of the
 * same form.
 */
#include "job/convert_file.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "checks/misread_figures.h"
#include "checks/misread_tables.h"
#include "checks/unreadable_terms.h"
#include "job/cross_check_lines.h"
#include "job/inputs.h"
#include "job/read_pages.h"
#include "job/write_outputs.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {
namespace {

// Joins with commas and a last "and": {3} gives "3", {1, 2} gives "1 and 2", {1, 2, 5} gives "1, 2
// and 5".
std::string page_list(const std::vector<int>& pages) {
  std::string out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) out += i + 1 == pages.size() ? " and " : ", ";
    out += std::to_string(pages[i]);
  }
  return out;
}

// Starts a sentence whose verb the caller adds, in the number that fits. The list must not be
// empty, or the result is "Pages " with nothing after it.
std::string pages_phrase(const std::vector<int>& pages) {
  return (pages.size() == 1 ? "Page " : "Pages ") + page_list(pages);
}

// Adds one sentence for each group of pages with the same fate, but one per page where each has a
// reason of its own. Call it only once it is settled that some page was converted, because two of
// the notes say that the other pages were.
void add_page_notes(FileOutcome& outcome, const ImageNotes& images) {
  if (const auto& pages = outcome.pages_recognised; !pages.empty()) {
    const bool one = pages.size() == 1;
    outcome.notes.push_back(pages_phrase(pages) + (one ? " of this PDF is a picture" : " of this PDF are pictures") +
                            " of text (a scan or a photograph); Pallix read " + (one ? "its" : "their") +
                            " text by text recognition, which can misread a character, so check the amounts "
                            "against the " +
                            (one ? "page." : "pages."));
  }
  for (const auto& [page, why] : images.failed)
    outcome.notes.push_back("Page " + std::to_string(page) + " of this PDF could not be read from its picture (" + why +
                            "), so no tables were read from it.");
  if (const auto& pages = outcome.pages_without_text; !pages.empty()) {
    const bool one = pages.size() == 1;
    const std::string lead =
        pages_phrase(pages) + (one ? " of this PDF has" : " of this PDF have") + " no text that Pallix can read";
    const std::string tail = std::string(", so no tables were read from ") + (one ? "it." : "them.");
    // When recognition was not available at all, its reason explains these pages; otherwise their
    // pictures were looked at or there were none, and the note lists what such a page may be.
    if (images.unavailable) {
      outcome.notes.push_back(lead +
                              " (a scan, a picture of text, or a blank page), and reading text from images is "
                              "not available: " +
                              *images.unavailable + tail);
    } else {
      outcome.notes.push_back(lead + " (a blank page, a picture without text, or text drawn as shapes)" + tail);
    }
  }
  for (const auto& [page, why] : outcome.skipped_pages)
    outcome.notes.push_back("Page " + std::to_string(page) + " of this PDF was skipped: " + why +
                            ", more work than Pallix gives one page; the other pages were converted.");
  if (const auto& pages = outcome.unreadable_pages; !pages.empty()) {
    outcome.notes.push_back(pages_phrase(pages) + (pages.size() == 1 ? " of this PDF is" : " of this PDF are") +
                            " damaged and could not be read; the other pages were converted.");
  }
}

// Expected failures come back as outcome.error, not as exceptions. The input is recorded first, so
// every early return still names its file.
FileOutcome convert(const std::string& input, const std::string& output_stem, const JobOptions& options,
                    const Stages& stages, const PageProgress& progress, WorkPool* pool) {
  FileOutcome outcome;
  outcome.input = input;

  auto pdf = PdfDocument::open(input);
  if (!pdf) {
    outcome.error = pdf.error().message;
    return outcome;
  }

  ConvertedDocument doc;
  doc.source_path = input;
  doc.pages = pdf->page_count();
  // Both lists get one entry per page before read_pages is handed the document.
  doc.page_to_pdf.resize(static_cast<std::size_t>(doc.pages));
  doc.page_sizes.resize(static_cast<std::size_t>(doc.pages));
  ImageNotes images;
  // Everything below depends on this call: it receives the outcome, the document and the image
  // notes by reference, and the page lists tested next are read from them.
  read_pages(*pdf, stages, PageRecognition{pool, input}, progress, outcome, doc, images);
  const auto unreadable = static_cast<int>(outcome.unreadable_pages.size());
  // Also true for a document of zero pages, which gets the same error.
  if (unreadable == doc.pages) {
    // The error already speaks for all the pages, so they are not listed a second time.
    outcome.unreadable_pages.clear();
    outcome.error =
        "This PDF is damaged beyond repair; Pallix cannot read any of its pages. Nothing was written for it.";
    return outcome;
  }
  doc.checks = stages.check_tables(doc.tables, doc.text);
  // Later steps pair checks[i] with tables[i], and the loop below indexes both, so the two lists
  // must have the same length.
  doc.checks.resize(doc.tables.size());  // a table without a check is an unchecked one
  // This step and the next two have to follow check_tables, whose verdicts they revise, and come
  // before the loop that passes each check on to the outcome. Otherwise the summary would show a
  // TIE or MISMATCH that the document no longer holds.
  withhold_checks_over_unreadable(doc.tables, doc.checks);
  withhold_mismatches_of_misread_tables(doc.tables, outcome.pages_recognised, doc.checks);
  name_possible_misreadings(doc.tables, outcome.pages_recognised, doc.checks);
  // Set before the test for pages that gave nothing, so an outcome can be marked as read and still
  // carry an error.
  outcome.read = true;
  outcome.statement = read_statement_facts(doc.tables, doc.text);
  // Works on the figures just gathered in outcome.statement, so the statement facts have to be
  // read first.
  outcome.same_figures = same_figures_within(file_name_of(input), outcome.statement.figures);
  // Each check is kept in the outcome and also goes as a line into the document, which is what
  // write_outputs receives.
  for (const SameFigureCheck& check : outcome.same_figures) doc.cross_checks.push_back(sheet_line(check));
  outcome.pages = doc.pages;
  for (std::size_t i = 0; i < doc.tables.size(); ++i) {
    const Table& t = doc.tables[i];
    // The values are matched to the fields by position, so their order must follow the declaration
    // of the table summary.
    outcome.tables.push_back(
        {t.page, t.index, t.title, static_cast<int>(t.rows.size()), t.columns, doc.checks[i], t.unreadable_cells,
                              t.doubtful_cells});
  }
  const auto skipped = static_cast<int>(outcome.skipped_pages.size());
  // The sum counts pages correctly only while no page stands in two of the lists. With 5 pages, 3
  // without text, 1 damaged and 1 skipped make 5, and nothing is written; with 2 without text the
  // sum is 4 and the conversion goes on. A page that has text but no table is in none of the
  // lists, so it does not stop the outputs.
  if (static_cast<int>(outcome.pages_without_text.size()) + unreadable + skipped == doc.pages) {
    // An empty workbook presented as a conversion would be a failure reported as success.
    if (skipped > 0) {
      // Only the first skipped page is named, as an example of the reason.
      const auto& [page, why] = outcome.skipped_pages.front();
      outcome.error =
          "Pallix skipped every page of this PDF that might hold a table, each needing more work than "
          "Pallix gives one page (page " +
          std::to_string(page) + ": " + why + "). Nothing was written for it.";
      return outcome;
    }
    // The reasons are tried from the widest to the narrowest: recognition not available, then a
    // picture that failed, where the first failure stands for the rest, then pictures that simply
    // held no text.
    outcome.error = images.unavailable
                        ? "No page of this PDF has text that Pallix can read; it looks scanned, and reading text "
                          "from images is not available: " +
                              *images.unavailable + ". Nothing was written for it."
                    : !images.failed.empty()
                        ? "No page of this PDF has text that Pallix can read, and its pictures could not be read (" +
                              images.failed.front().second + "). Nothing was written for it."
                        : "No page of this PDF has text that Pallix can read, not even from its pictures. Nothing "
                          "was written for it.";
    return outcome;
  }
  add_page_notes(outcome, images);
  write_outputs(doc, output_stem, options, stages, outcome);
  return outcome;
}

}  // namespace

// Each handler builds a new outcome, because the one inside convert is lost when an exception
// leaves it; notes and tables gathered up to then are gone.
FileOutcome convert_file(const std::string& input, const std::string& output_stem, const JobOptions& options,
                         const Stages& stages, const PageProgress& progress, WorkPool* pool) {
  // A fault in one PDF must not cost the rest of a batch its answers.
  try {
    return convert(input, output_stem, options, stages, progress, pool);
  } catch (const std::bad_alloc&) {
    FileOutcome failed;
    failed.input = input;
    failed.error = "This PDF needs more memory than is available to convert it. Nothing was written for it.";
    return failed;
  } catch (const std::exception& e) {
    FileOutcome failed;
    failed.input = input;
    failed.error =
        std::string("Pallix failed while converting this PDF (") + e.what() + "). Nothing was written for it.";
    return failed;
  } catch (...) {
    FileOutcome failed;
    failed.input = input;
    failed.error = "Pallix failed while converting this PDF. Nothing was written for it.";
    return failed;
  }
}

}  // namespace pallix::engine
