/*
 * Turns outcomes into the JSON records of the machine-readable answer. A file record is assembled
 * from table records, which in turn hold mismatch and mark records; tables the listing does not
 * admit are reduced to counts by verdict and a note. Basic keys are written even when their value
 * is empty or zero, while optional ones appear only when there is something to say, so a reader
 * must treat a missing key as nothing to report. Batch totals are gathered file by file and become
 * the summary record.
 */
#include "job/records.h"

#include <cmath>
#include <map>

#include "job/cross_check_records.h"
#include "job/inputs.h"
#include "pallix_json/engine_answer_keys.h"

namespace pallix::engine {
namespace {

namespace key = engine_answer;

// Marks locate a total on the page for a person's eye; a tenth of a point is
// finer than any screen or print shows, and keeps the answer short.
double tenth(double v) { return std::round(v * 10) / 10; }

json::Array ints(const std::vector<int>& values) {
  json::Array out;
  for (int v : values) out.emplace_back(v);
  return out;
}

// Cell positions count from zero and are written counting from one, so row 0, column 2 comes out
// as row 1, column 3. Mismatches and marks share this form.
json::Value misread_record(const std::vector<PossibleMisreading>& misread) {
  json::Array cells;
  for (const PossibleMisreading& c : misread)
    cells.push_back(json::Object{
        {key::kRow, c.at.row + 1}, {key::kColumn, c.at.column + 1}, {key::kAsRead, c.as_read}, {key::kTiesAs, c.ties_as}});
  return cells;
}

// The row is passed on as it stands, unlike the cell positions, which are raised by one. The keys
// below the first five are added only when they hold something, and rounding is never written as
// false.
json::Value mismatch_record(const Mismatch& m) {
  json::Object o{{key::kRow, m.row},
                 {key::kLabel, m.label},
                 {key::kColumn, m.column},
                 {key::kPrinted, m.printed},
                 {key::kComputed, m.computed}};
  if (m.rounding) o[key::kRounding] = true;
  if (!m.terms.empty()) o[key::kTerms] = ints(m.terms);
  if (!m.difference.empty()) o[key::kDifference] = m.difference;
  if (!m.misread.empty()) o[key::kMayBeMisread] = misread_record(m.misread);
  return o;
}

// Box corners are rounded to tenths, so 72.04 is written as 72.
json::Value mark_record(const Mark& m) {
  json::Object o{{key::kPage, m.page},
                 {key::kBox, json::Array{tenth(m.box.x0), tenth(m.box.y0), tenth(m.box.x1), tenth(m.box.y1)}},
                 {key::kVerdict, verdict_name(m.verdict)},
                 {key::kKind, check_kind_name(m.kind)}};
  if (!m.misread.empty()) o[key::kMayBeMisread] = misread_record(m.misread);
  return o;
}

json::Value table_record(const TableOutcome& t) {
  json::Array mismatches, marks;
  for (const Mismatch& m : t.check.mismatches) mismatches.push_back(mismatch_record(m));
  for (const Mark& m : t.check.marks) marks.push_back(mark_record(m));
  json::Object o{{key::kPage, t.page},
                 {key::kTable, t.index},
                 {key::kTitle, t.title},
                 {key::kRows, t.rows},
                 {key::kColumns, t.columns},
                 {key::kVerdict, verdict_name(t.check.verdict)},
                 {key::kChecked, t.check.checked},
                 {key::kMismatches, std::move(mismatches)},
                 {key::kMarks, std::move(marks)}};
  if (t.check.rounded > 0) o[key::kRounded] = t.check.rounded;
  // A reason is written only beside an unchecked verdict, even if one is set on a table with
  // another verdict.
  if (t.check.verdict == Verdict::unchecked && !t.check.unchecked_reason.empty())
    o[key::kUncheckedReason] = t.check.unchecked_reason;
  if (!t.unreadable_cells.empty()) {
    json::Array cells;
    for (const CellPosition& at : t.unreadable_cells)
      cells.push_back(json::Object{{key::kRow, at.row + 1}, {key::kColumn, at.column + 1}});
    o[key::kUnreadableCells] = std::move(cells);
  }
  if (!t.doubtful_cells.empty()) {
    json::Array cells;
    for (const DoubtfulCell& c : t.doubtful_cells)
      cells.push_back(json::Object{{key::kRow, c.at.row + 1},
                                   {key::kColumn, c.at.column + 1},
                                   {key::kAsRead, c.as_read},
                                   {key::kReadAgain, c.read_again}});
    o[key::kDoubtfulCells] = std::move(cells);
  }
  return o;
}

// Where the user finds every table when the answer does not list them all.
std::string unlisted_tables_note(const FileOutcome& outcome, int unlisted) {
  // Ends in a space because one of the two sentences below is always joined on.
  std::string note = "This PDF has " + std::to_string(outcome.tables.size()) +
                     " tables, too many to list in one answer: " + std::to_string(unlisted) +
                     " of them that tie or could not be checked are only counted, by verdict, in "
                     "\"tables_not_listed\". ";
  // The first workbook among the outputs is the one named; without any, the user is told how to
  // get one.
  for (const std::string& path : outcome.outputs) {
    if (path.ends_with(".xlsx"))
      return note + "The sheet \"Checks\" of " + file_name_of(path) + " lists every table with its verdict.";
  }
  return note + "Convert it to Excel for a sheet \"Checks\" that lists every table with its verdict.";
}

}  // namespace

// Call once per file. Each file counts as either written or refused, so the two add up to `files`.
// Its tables are counted in both cases, so a refused file can still add to the verdict counts.
void BatchTotals::add(const FileOutcome& outcome) {
  ++files;
  if (outcome.wrote_output) {
    ++written;
  } else {
    ++refused;
  }
  for (const TableOutcome& t : outcome.tables) {
    ++tables;
    switch (t.check.verdict) {
      case Verdict::tie:
        ++tie;
        break;
      case Verdict::mismatch:
        ++mismatch;
        break;
      case Verdict::unchecked:
        ++unchecked;
        break;
    }
  }
}

// Starts a new listing on each call, so nothing the listing keeps carries over from one file to
// the next. Use the other overload to share one.
json::Value file_record(const FileOutcome& outcome) {
  TableListing listing;
  return file_record(outcome, listing);
}

json::Value file_record(const FileOutcome& outcome, TableListing& listing) {
  json::Object o{{key::kType, key::kFileType}, {key::kInput, outcome.input}, {key::kWroteOutput, outcome.wrote_output}};
  if (outcome.error) o[key::kError] = *outcome.error;
  // The keys for pages, outputs, verdict, tables and notes are missing from such a record, not
  // empty.
  if (!outcome.read) return o;  // a refused PDF: nothing else is known about it

  json::Array outputs, tables;
  for (const std::string& path : outcome.outputs) outputs.emplace_back(path);
  // The keys are views, not copies, so the names from verdict_name must outlive this map.
  std::map<std::string_view, int> unlisted_by_verdict;
  int unlisted = 0;
  for (const TableOutcome& t : outcome.tables) {
    // Asked once per table, in table order. The note added below says that the unlisted tables tie
    // or could not be checked, so it holds only as long as no mismatched table is turned away
    // here.
    if (listing.admit(t)) {
      tables.push_back(table_record(t));
    } else {
      ++unlisted_by_verdict[verdict_name(t.check.verdict)];
      ++unlisted;
    }
  }
  o[key::kPages] = outcome.pages;
  o[key::kOutputs] = std::move(outputs);
  // Judged from the whole outcome, so tables left out of the list still count towards the file's
  // verdict.
  o[key::kVerdict] = verdict_name(file_verdict(outcome));
  o[key::kTables] = std::move(tables);
  if (unlisted > 0) {
    json::Object counts;
    // Three unlisted ties and two unchecked tables give two entries, 3 and 2, and `unlisted` is 5.
    // A verdict with no unlisted table has no entry.
    for (const auto& [verdict, count] : unlisted_by_verdict) counts[std::string(verdict)] = count;
    o[key::kTablesNotListed] = std::move(counts);
  }
  if (!outcome.same_figures.empty()) o[key::kCrossChecks] = cross_check_records({}, outcome.same_figures);
  if (!outcome.pages_recognised.empty()) o[key::kPagesRecognised] = ints(outcome.pages_recognised);
  if (!outcome.pages_without_text.empty()) o[key::kPagesWithoutText] = ints(outcome.pages_without_text);
  if (!outcome.unreadable_pages.empty()) o[key::kUnreadablePages] = ints(outcome.unreadable_pages);
  if (!outcome.skipped_pages.empty()) {
    json::Array skipped;
    // Only the page number goes into this array; the reason is dropped here.
    for (const auto& [page, why] : outcome.skipped_pages) skipped.emplace_back(page);
    o[key::kSkippedPages] = std::move(skipped);
  }
  // Unlisted tables alone are enough to create the notes, and their note comes after the file's
  // own.
  if (!outcome.notes.empty() || unlisted > 0) {
    json::Array notes;
    for (const std::string& n : outcome.notes) notes.emplace_back(n);
    if (unlisted > 0) notes.emplace_back(unlisted_tables_note(outcome, unlisted));
    o[key::kNotes] = std::move(notes);
  }
  return o;
}

json::Value summary_record(const BatchTotals& t) {
  return json::Object{{key::kType, key::kSummaryType}, {key::kFiles, t.files},        {key::kWritten, t.written},
                      {key::kRefused, t.refused},      {key::kTables, t.tables},      {key::kTie, t.tie},
                      {key::kMismatch, t.mismatch},    {key::kUnchecked, t.unchecked}};
}

}  // namespace pallix::engine
