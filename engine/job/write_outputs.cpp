/*
 * Turns one converted document into its output files by calling the writers in the stages, and
 * records the results in the outcome. The workbook and the Word document come first, and each is
 * tried even if the other failed. The marked copy follows only when one of them was written and
 * the report option is set. The order matters because the first step sets wrote_output, which
 * decides whether the second runs.
 */
#include "job/write_outputs.h"

#include <expected>
#include <functional>
#include <vector>

#include "job/inputs.h"

namespace pallix::engine {
namespace {

// An output still to be written: the path it should get, and the call that writes it and returns
// the path it really got.
struct Wanted {
  std::string path;
  std::function<std::expected<std::string, std::string>()> write;
};

// Lists what was written, and says so when it went beside a file of the user's.
void record_written(const std::string& wanted, const std::string& written, FileOutcome& outcome) {
  outcome.outputs.push_back(written);
  // For example, /out/a.xlsx wanted but /out/a (2).xlsx written adds a note naming both files.
  if (written == wanted) return;
  outcome.notes.push_back("A file named " + file_name_of(wanted) +
                          " that Pallix did not write is already in the output folder; it was left as it is, "
                          "and this output was written as " +
                          file_name_of(written) + " instead.");
}

WordLayout word_layout(WordMode mode) { return mode == WordMode::text ? WordLayout::text : WordLayout::keep; }

bool any_marks(const ConvertedDocument& doc) {
  for (const TableCheck& check : doc.checks) {
    if (!check.marks.empty()) return true;
  }
  return false;
}

void write_documents(const ConvertedDocument& doc, const std::string& output_stem, const JobOptions& options,
                     const Stages& stages, FileOutcome& outcome) {
  std::vector<Wanted> wanted;
  // Each document is skipped only when the other alone was asked for, so a format that is neither
  // word nor excel gives both.
  if (options.format != OutputFormat::word) {
    const std::string path = output_stem + ".xlsx";
    // The lambda captures by reference, so it must run before this function returns, as the loop
    // below does.
    wanted.push_back({path, [&] { return stages.write_excel(doc, output_stem); }});
  }
  if (options.format != OutputFormat::excel) {
    const std::string path = output_stem + ".docx";
    wanted.push_back({path, [&] { return stages.write_word(doc, output_stem, word_layout(options.mode)); }});
  }
  std::vector<std::string> failures;
  for (const Wanted& w : wanted) {
    if (auto written = w.write(); written) {
      record_written(w.path, *written, outcome);
    } else {
      failures.push_back("Pallix could not write " + w.path + " (" + written.error() + ").");
    }
  }
  // This reads the outcome's own list, so the outcome must arrive with no outputs for a total
  // failure to be noticed.
  if (outcome.outputs.empty()) {
    std::string error;
    for (const std::string& f : failures) error += f + " ";
    outcome.error = error + "Nothing was written for this PDF.";
    return;
  }
  outcome.wrote_output = true;
  for (const std::string& f : failures) outcome.notes.push_back(f + " The other files asked for were written.");
}

void write_marked_copy(const ConvertedDocument& doc, const std::string& output_stem, const Stages& stages,
                       FileOutcome& outcome) {
  if (!any_marks(doc)) {
    // A copy without a single mark would only repeat the input.
    outcome.notes.push_back("No totals were checked in this PDF, so no marked copy of it was written.");
    return;
  }
  const std::string path = output_stem + std::string(kMarkedCopySuffix);
  if (auto written = stages.write_marked_pdf(doc, output_stem); written) {
    record_written(path, *written, outcome);
  } else {
    outcome.notes.push_back("The copy of this PDF with its checked totals marked could not be written (" +
                            written.error() + "); its tables were converted all the same.");
  }
}

}  // namespace

void write_outputs(const ConvertedDocument& doc, const std::string& output_stem, const JobOptions& options,
                   const Stages& stages, FileOutcome& outcome) {
  write_documents(doc, output_stem, options, stages, outcome);
  if (outcome.wrote_output && options.report) write_marked_copy(doc, output_stem, stages, outcome);
}

}  // namespace pallix::engine
