// The verdict on one table's printed totals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"
#include "model/table.h"

namespace pallix::engine {

enum class Verdict { tie, mismatch, unchecked };

inline std::string_view verdict_name(Verdict v) {
  switch (v) {
    case Verdict::tie:
      return "TIE";
    case Verdict::mismatch:
      return "MISMATCH";
    case Verdict::unchecked:
      return "UNCHECKED";
  }
  return "UNCHECKED";
}

// What kind of arithmetic a check did: a column adding up, a total of
// subtotals, a signed line derived from others, a balance carried forward, a
// running balance, a tax amount, or a table continued from an earlier page.
enum class CheckKind { sum, total_of_subtotals, derived, roll_forward, running_balance, tax, cross_page };

inline std::string_view check_kind_name(CheckKind k) {
  switch (k) {
    case CheckKind::sum:
      return "sum";
    case CheckKind::total_of_subtotals:
      return "total-of-subtotals";
    case CheckKind::derived:
      return "derived";
    case CheckKind::roll_forward:
      return "roll-forward";
    case CheckKind::running_balance:
      return "running-balance";
    case CheckKind::tax:
      return "tax";
    case CheckKind::cross_page:
      return "cross-page";
  }
  return "sum";
}

// Why a table has no verdict: the words the answer gives for it.
inline constexpr std::string_view kNoTotalRow = "no total row";
inline constexpr std::string_view kTotalRowsUnclear = "rows of a total unclear";
inline constexpr std::string_view kAmountsUnreadable = "amounts unreadable";
// Figures read from a picture that a second reading saw otherwise, under
// every total that did not tie.
inline constexpr std::string_view kAmountsReadTwoWays = "amounts read two ways";
// Totals read from a picture that disagree the way a misreading does: most
// totals of the table, or by more than the figures themselves.
inline constexpr std::string_view kTotalsLikelyMisread = "totals likely misread";

// A cell of a table read from a picture that would tie a total that does not,
// were one character of it read otherwise.
struct PossibleMisreading {
  CellPosition at;
  std::string as_read;  // the cell's text
  std::string ties_as;  // the figure that would tie, in the cell's style
};

// The named cells as a reader is told of them: "may be misread: row 13,
// column 4 read as 313 ties as 3.3"; empty when there are none.
inline std::string misreading_note(const std::vector<PossibleMisreading>& misread) {
  std::string note;
  for (const PossibleMisreading& m : misread) {
    note += note.empty() ? "may be misread: " : "; ";
    note += "row " + std::to_string(m.at.row + 1) + ", column " + std::to_string(m.at.column + 1) + " read as " +
            m.as_read + " ties as " + m.ties_as;
  }
  return note;
}

struct Mismatch {
  int row = 0;             // 1-based row of the table (header rows included)
  std::string label;       // the total row's label
  std::string column;      // the column's header text
  std::string printed;     // as printed
  std::string computed;    // the sum, written in the column's printed style
  bool rounding = false;   // within rounding tolerance, but the document does not say it rounds
  std::vector<int> terms;  // 1-based rows of the table whose figures the check combined
  std::string difference;  // printed minus computed, in the printed style
  std::vector<PossibleMisreading> misread;  // read from a picture: cells that may explain it
};

// A figure a check took from another table of the document: a total that
// closes a table begun on an earlier page adds that page's rows too.
struct FigureElsewhere {
  int table = 0;   // index into the document's tables
  int row = 0;     // 0-based row and column of that table
  int column = 0;
  friend bool operator==(const FigureElsewhere&, const FigureElsewhere&) = default;
};

struct Mark {
  int page = 0;
  Box box;  // the checked total cell
  Verdict verdict = Verdict::unchecked;
  std::string printed;    // the total as printed
  std::string computed;   // what its rows add to, in the printed style
  bool rounding = false;  // the two differ by no more than rounding
  CheckKind kind = CheckKind::sum;
  int row = -1;  // 0-based row and column of the checked cell in its table
  int column = -1;
  std::vector<int> terms;  // 0-based rows of the table whose figures the check combined (not written out)
  std::vector<FigureElsewhere> elsewhere;  // figures it combined from other tables (earlier pages)
  std::string difference;  // printed minus computed, in the printed style; empty where they agree
  std::string label;       // the checked row's label and its column's header, as a reader names the figure
  std::string column_header;
  std::vector<PossibleMisreading> misread;  // on a MISMATCH read from a picture: cells that may explain it
};

struct TableCheck {
  Verdict verdict = Verdict::unchecked;
  int checked = 0;  // total cells compared
  int rounded = 0;  // of those, tied only within declared rounding
  std::vector<Mismatch> mismatches;
  std::vector<Mark> marks;
  std::vector<int> total_rows;   // 0-based indices into Table::rows
  std::string unchecked_reason;  // when nothing was checked: kNoTotalRow, kTotalRowsUnclear, kAmountsUnreadable, kAmountsReadTwoWays, kTotalsLikelyMisread
};

}  // namespace pallix::engine
