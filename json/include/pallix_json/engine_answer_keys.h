// The member names of the engine's answer: one JSON object per line on its
// standard output. The engine writes these lines and the server reads them;
// both take the names from here, so the two sides cannot drift apart.
#pragma once

namespace pallix::engine_answer {

// Every line says what it records.
inline constexpr const char* kType = "type";
inline constexpr const char* kFileType = "file";        // one line per input PDF
inline constexpr const char* kSummaryType = "summary";  // the batch's last line

// A file line.
inline constexpr const char* kInput = "input";
inline constexpr const char* kWroteOutput = "wrote_output";
inline constexpr const char* kError = "error";
inline constexpr const char* kPages = "pages";
inline constexpr const char* kOutputs = "outputs";
inline constexpr const char* kVerdict = "verdict";  // also of a table and of a mark
inline constexpr const char* kTables = "tables";    // also the summary's count
// Tables an answer too long to read whole leaves out, counted by verdict name.
inline constexpr const char* kTablesNotListed = "tables_not_listed";
inline constexpr const char* kPagesRecognised = "pages_recognised";
inline constexpr const char* kPagesWithoutText = "pages_without_text";
inline constexpr const char* kUnreadablePages = "unreadable_pages";
inline constexpr const char* kSkippedPages = "skipped_pages";  // too costly to read; "notes" says why
inline constexpr const char* kNotes = "notes";

// A table within a file line.
inline constexpr const char* kPage = "page";  // also of a mark
inline constexpr const char* kTable = "table";
inline constexpr const char* kTitle = "title";
inline constexpr const char* kRows = "rows";
inline constexpr const char* kColumns = "columns";
inline constexpr const char* kChecked = "checked";
inline constexpr const char* kMismatches = "mismatches";
inline constexpr const char* kRounded = "rounded";
// Where each checked total sits on the page: for a person's eye, and removed
// before the answer reaches the assistant.
inline constexpr const char* kMarks = "marks";
inline constexpr const char* kUncheckedReason = "unchecked_reason";  // only when the verdict is UNCHECKED
// Cells of a table read from a picture whose amounts could not be read, each
// {"row","column"} counted from 1 as in "mismatches"; only when there are any.
inline constexpr const char* kUnreadableCells = "unreadable_cells";
// Amount cells read from a picture that a second reading saw as other
// figures, each {"row","column","as_read","read_again"}; a total that does not
// tie over one of them is UNCHECKED. Only when there are any.
inline constexpr const char* kDoubtfulCells = "doubtful_cells";
inline constexpr const char* kAsRead = "as_read";
inline constexpr const char* kReadAgain = "read_again";
// On a mismatch of a table read from a picture: the cells that would tie the
// total, were one character of theirs read otherwise, each
// {"row","column","as_read","ties_as"}. Only when there are any.
inline constexpr const char* kMayBeMisread = "may_be_misread";
inline constexpr const char* kTiesAs = "ties_as";

// A total that disagrees with its rows.
inline constexpr const char* kRow = "row";
inline constexpr const char* kLabel = "label";
inline constexpr const char* kColumn = "column";
inline constexpr const char* kPrinted = "printed";
inline constexpr const char* kComputed = "computed";
inline constexpr const char* kRounding = "rounding";
inline constexpr const char* kTerms = "terms";            // 1-based rows the check combined
inline constexpr const char* kDifference = "difference";  // printed minus computed, as printed

// A mark.
inline constexpr const char* kBox = "box";
inline constexpr const char* kKind = "kind";  // what kind of check it was

// The summary line.
inline constexpr const char* kFiles = "files";
inline constexpr const char* kWritten = "written";
inline constexpr const char* kRefused = "refused";
inline constexpr const char* kTie = "tie";
inline constexpr const char* kMismatch = "mismatch";
inline constexpr const char* kUnchecked = "unchecked";
// Checks across the statements of a folder, each {"kind":…,"from":…,"to":…,"verdict":…}.
inline constexpr const char* kCrossChecks = "cross_checks";
inline constexpr const char* kContinuityKind = "continuity";  // a closing balance against the next opening one
inline constexpr const char* kAccount = "account";
inline constexpr const char* kFrom = "from";
inline constexpr const char* kTo = "to";
inline constexpr const char* kClosing = "closing";
inline constexpr const char* kOpening = "opening";
inline constexpr const char* kGap = "gap";  // periods no statement covers, "2024-04"
// One figure printed in two statements ("label" names it): within a file in the
// file's line, across files in the summary.
inline constexpr const char* kSameFigureKind = "same_figure";
inline constexpr const char* kPeriod = "period";  // the year both figures are for, "2024"
inline constexpr const char* kValues = "values";  // the two figures, as printed

}  // namespace pallix::engine_answer
