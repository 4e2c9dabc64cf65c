/*
 * Builds the plain-text answer as strings and leaves the printing to the caller. Each file gets a
 * block: its path, its counts and verdict if it was read, then outputs, error, tables with their
 * mismatches, repeated figures and notes. Indentation shows the nesting, two spaces for a file's
 * lines and four for a table's mismatches. A separate closing line is made from the batch totals.
 */
#include "job/readable_report.h"

#include "job/cross_check_report.h"
#include "job/inputs.h"

namespace pallix::engine {
namespace {

// Only 1 takes the singular, so zero reads "0 tables".
std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The workbook and the Word file explain themselves; the marked copy's colours do not.
std::string what_it_is(const std::string& path) {
  if (path.ends_with(kMarkedCopySuffix))
    return " (the PDF with its checked totals boxed: solid green where they tie, dashed red where they do not, "
           "amber where they are off by rounding only; the list of checks on its last pages)";
  return "";
}

void add_table(const TableOutcome& t, std::string& out) {
  out += "  page " + std::to_string(t.page) + ", table " + std::to_string(t.index);
  if (!t.title.empty()) out += " " + quoted(t.title);
  out += ": " + std::string(verdict_name(t.check.verdict));
  // The parenthesis is built in three steps under the same condition, so it is closed exactly when
  // it was opened: " (3 totals checked, 1 tie within the stated rounding)". With nothing checked,
  // the rounded count is not shown either.
  if (t.check.checked > 0) out += " (" + plural(t.check.checked, "total", "totals") + " checked";
  if (t.check.checked > 0 && t.check.rounded > 0)
    out += ", " + std::to_string(t.check.rounded) + " tie within the stated rounding";
  if (t.check.checked > 0) out += ")";
  out += "\n";
  for (const Mismatch& m : t.check.mismatches) {
    out += "    row " + std::to_string(m.row);
    if (!m.label.empty()) out += " " + quoted(m.label);
    if (!m.column.empty()) out += ", column " + quoted(m.column);
    out += ": printed " + m.printed + ", computed " + m.computed;
    // The remarks on rounding and on a possible misreading are independent, so a mismatch can
    // carry both.
    if (m.rounding) out += " (a rounding difference)";
    if (!m.misread.empty()) out += "; " + misreading_note(m.misread);
    out += "\n";
  }
}

}  // namespace

std::string file_report(const FileOutcome& outcome) {
  std::string out = outcome.input + "\n";
  // Page count, table count and verdict mean something only for a PDF that was read; the parts
  // below appear whenever they hold something.
  if (outcome.read) {
    out += "  " + plural(outcome.pages, "page", "pages") + ", " +
           plural(static_cast<int>(outcome.tables.size()), "table", "tables") + ", verdict " +
           std::string(verdict_name(file_verdict(outcome))) + "\n";
  }
  for (const std::string& path : outcome.outputs) out += "  wrote " + path + what_it_is(path) + "\n";
  if (outcome.error) out += "  not converted: " + *outcome.error + "\n";
  for (const TableOutcome& t : outcome.tables) add_table(t, out);
  if (!outcome.same_figures.empty())
    out += "  figures printed in two of its statements:\n" + same_figure_report(outcome.same_figures, "    ");
  for (const std::string& note : outcome.notes) out += "  note: " + note + "\n";
  return out;
}

std::string summary_report(const BatchTotals& t) {
  return plural(t.files, "file", "files") + ": " + std::to_string(t.written) + " converted, " +
         std::to_string(t.refused) + " not converted; " + plural(t.tables, "table", "tables") + ": " +
         std::to_string(t.tie) + " TIE, " + std::to_string(t.mismatch) + " MISMATCH, " + std::to_string(t.unchecked) +
         " UNCHECKED\n";
}

}  // namespace pallix::engine
