#include "job/run_job.h"

#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "batch/continuity.h"
#include "batch/same_figure.h"
#include "job/convert_file.h"
#include "job/cross_check_records.h"
#include "job/cross_check_report.h"
#include "job/files_in_order.h"
#include "job/folder_checks_in_workbooks.h"
#include "job/inputs.h"
#include "job/progress_bar.h"
#include "job/progress_report.h"
#include "job/readable_report.h"
#include "job/records.h"
#include "pallix_json/engine_answer_keys.h"

namespace pallix::engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = "pallix-core: ";

// The folder and its parents; an existing folder is fine, anything else in the way is not.
std::expected<std::string, std::string> make_output_folder(const std::string& folder) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec);
  if (ec) return std::unexpected("Cannot resolve the output folder " + folder + ": " + ec.message() + ".");
  fs::create_directories(absolute, ec);
  std::error_code looked;  // a path too long for the system is an answer here, not an exception
  if (!fs::is_directory(absolute, looked))
    return std::unexpected("Cannot make the output folder " + absolute.string() + ": " +
                           (ec ? ec.message() : std::string("something that is not a folder is in the way")) + ".");
  return absolute.string();
}

struct FolderChecks {
  std::vector<ContinuityCheck> continuity;
  std::vector<SameFigureCheck> same_figures;
  std::vector<std::string> notes;  // what could not be added to the workbooks
};

class Answer {
 public:
  Answer(const JobOptions& options, JobStreams streams) : json_(options.json), streams_(streams) {}

  // Each record goes out, flushed, as soon as its file is done, so a reader sees
  // progress and a crash later in a batch still leaves the earlier answers.
  void file(const FileOutcome& outcome) {
    if (json_) {
      streams_.out << json::write_compact(file_record(outcome, listing_)) << '\n' << std::flush;
    } else {
      streams_.out << file_report(outcome) << std::flush;
    }
  }

  void summary(const BatchTotals& totals, const std::string* error, const FolderChecks& cross = {}) {
    if (json_) {
      json::Value record = summary_record(totals);
      if (error) (*record.as_object())["error"] = *error;
      if (!cross.continuity.empty() || !cross.same_figures.empty())
        (*record.as_object())[engine_answer::kCrossChecks] = cross_check_records(cross.continuity, cross.same_figures);
      if (!cross.notes.empty()) {
        json::Array notes;
        for (const std::string& n : cross.notes) notes.emplace_back(n);
        (*record.as_object())[engine_answer::kNotes] = std::move(notes);
      }
      streams_.out << json::write_compact(record) << '\n' << std::flush;
    } else {
      if (error) streams_.out << *error << '\n';
      streams_.out << cross_check_report(cross.continuity);
      if (!cross.same_figures.empty())
        streams_.out << "Figures printed in two statements:\n" << same_figure_report(cross.same_figures, "  ");
      for (const std::string& n : cross.notes) streams_.out << n << '\n';
      streams_.out << summary_report(totals) << std::flush;
    }
  }

 private:
  bool json_;
  JobStreams streams_;
  TableListing listing_;  // the whole batch is one answer
};

// The job cannot start. Standard error is all a person at a terminal needs; a
// program reading the JSON answer (the server discards standard error) gets the
// reason as a record too, so the user hears why nothing happened.
int refuse_job(const JobOptions& options, JobStreams streams, const std::string& message) {
  streams.err << kPrefix << message << '\n';
  if (options.json)
    streams.out << json::write_compact(json::Object{{"type", "error"}, {"error", message}}) << '\n' << std::flush;
  return kBadArguments;
}

int run_unguarded(const JobOptions& options, const Stages& stages, JobStreams streams) {
  auto inputs = find_inputs(options.input);
  if (!inputs) return refuse_job(options, streams, inputs.error());
  auto folder = make_output_folder(options.output_folder);
  if (!folder) return refuse_job(options, streams, folder.error());

  Answer answer(options, streams);
  BatchTotals totals;
  for (const SkippedInput& skipped : inputs->skipped) {
    FileOutcome outcome;
    outcome.input = skipped.path;
    outcome.error = skipped.reason;
    totals.add(outcome);
    answer.file(outcome);
  }
  if (inputs->pdfs.empty()) {
    const std::string error =
        "There are no PDF files directly in the folder " + inputs->path + ", so nothing was converted.";
    answer.summary(totals, &error);
    return kSomeNotConverted;
  }

  ProgressBar bar(streams.err, streams.err_is_terminal && !options.json);
  OutputNames names;
  const int files = static_cast<int>(inputs->pdfs.size());
  std::vector<std::string> stems;  // claimed in name order, as a batch in turn would claim them
  for (const std::string& pdf : inputs->pdfs) stems.push_back(join_path(*folder, names.claim(pdf)));
  auto pdf_at = [&](int i) -> const std::string& { return inputs->pdfs[static_cast<std::size_t>(i)]; };
  std::vector<NamedStatement> statements;  // in name order, as the records are written
  std::map<std::string, std::string> workbooks;  // file name -> its workbook, for the folder's checks
  convert_in_order(FileBatch{
      .files = files,
      .workers = options.jobs > 0 ? options.jobs : WorkPool::cores(),
      .start_order = largest_first(inputs->pdfs),
      .convert =
          [&](int i, const PageProgress& progress, WorkPool& pool) {
            return convert_file(pdf_at(i), stems[static_cast<std::size_t>(i)], options, stages, progress, &pool);
          },
      .progress =
          [&](int i, int done, int pages) {
            bar.show(i + 1, files, file_name_of(pdf_at(i)), done, pages);
            if (streams.report_progress && pages > 0)
              streams.err << progress_report_line(i + 1, files, done, pages) << std::flush;
          },
      .done =
          [&](int i, FileOutcome outcome) {
            bar.clear();
            totals.add(outcome);
            answer.file(outcome);
            for (const std::string& path : outcome.outputs)
              if (path.ends_with(".xlsx")) workbooks[file_name_of(pdf_at(i))] = path;
            if (outcome.read) statements.push_back({file_name_of(pdf_at(i)), std::move(outcome.statement)});
          },
  });
  if (inputs->folder) {
    FolderChecks cross{check_continuity(statements), same_figures_across(statements), {}};
    // Before the summary, so a reader of the answer finds every workbook complete.
    cross.notes = add_folder_checks_to_workbooks(cross.continuity, cross.same_figures, workbooks, stages);
    answer.summary(totals, nullptr, cross);
  }
  return totals.written == totals.files ? kAllConverted : kSomeNotConverted;
}

}  // namespace

int run_job(const JobOptions& options, const Stages& stages, JobStreams streams) {
  // Each file guards itself; this catches what escapes the job's own steps, so
  // the reader still gets a reason rather than an aborted process.
  try {
    return run_unguarded(options, stages, streams);
  } catch (const std::exception& e) {
    return refuse_job(options, streams, std::string("Pallix failed while running this job (") + e.what() + ").");
  }
}

}  // namespace pallix::engine
