#include "checks/cross_page.h"

#include <algorithm>
#include <string>

#include "checks/carry_label.h"
#include "checks/finding.h"
#include "checks/joined_table.h"
#include "checks/row_roles.h"
#include "checks/table_continuation.h"
#include "checks/total_label.h"

namespace pallix::engine {
namespace {

using Parts = std::vector<const Table*>;

// The rows the joined table is checked on: the first part's heads, then every
// body row, less the heads repeated on later pages and the carried and
// brought-forward rows, which restate a running figure rather than add to it.
std::vector<RowOrigin> body_rows(const Parts& parts, const ContinuedTable& joined) {
  std::vector<RowOrigin> rows;
  for (size_t p = 0; p < parts.size(); ++p) {
    for (size_t r = 0; r < parts[p]->rows.size(); ++r) {
      if (p > 0 && parts[p]->rows[r].header) continue;
      if (p < joined.breaks.size() && joined.breaks[p].carried == r) continue;
      if (p > 0 && joined.breaks[p - 1].brought == r) continue;
      rows.push_back({p, r});
    }
  }
  return rows;
}

// A carried-forward row is checked as the total of everything above it. One
// named only by its carry words ("Übertrag") is read as a subtotal for this,
// and only a tie is told: "Balance carried forward" on a statement is a
// running balance, not a sum, even when printed in bold like a total.
void check_carried(const Parts& parts, const ContinuedTable& joined, const std::vector<RowOrigin>& body,
                   const DocumentNotes& notes, std::vector<TableCheck>& checks) {
  for (size_t k = 0; k < joined.breaks.size(); ++k) {
    if (!joined.breaks[k].carried) continue;
    const RowOrigin carried{k, *joined.breaks[k].carried};
    std::vector<RowOrigin> rows;
    for (const RowOrigin& at : body)
      if (at.part < k || (at.part == k && at.row < carried.row)) rows.push_back(at);
    rows.push_back(carried);
    JoinedTable prefix = join_rows(parts, rows);
    bool carry_words_only = false;
    for (Cell& cell : prefix.table.rows.back().cells) {
      if (read_total_label(cell.text).rank != TotalRank::none) break;
      if (!reads_as_carry(cell.text)) continue;
      carry_words_only = true;
      cell.text = "Subtotal";
      break;
    }
    const TableCheck check = check_table(prefix.table, notes);
    const int last = static_cast<int>(prefix.table.rows.size());
    if (carry_words_only && std::ranges::any_of(check.mismatches, [&](const Mismatch& m) { return m.row == last; }))
      continue;
    hand_back(check, prefix.origin, parts, joined.parts, checks, carried);
  }
}

// The brought-forward figures against the carried-forward ones, column by column.
void check_brought(const Parts& parts, const ContinuedTable& joined, std::vector<TableCheck>& checks) {
  for (size_t k = 0; k < joined.breaks.size(); ++k) {
    const PageBreak& at = joined.breaks[k];
    if (!at.carried || !at.brought) continue;
    const Table &above = *parts[k], &below = *parts[k + 1];
    CellFigures figures_above, figures_below;
    const auto columns_above = read_columns(above, figures_above);
    const auto columns = read_columns(below, figures_below);
    const auto roles = read_rows(below, columns, figures_below);
    for (size_t c = 0; c < columns.size() && c < columns_above.size(); ++c) {
      const auto& printed = figures_below[*at.brought][c];
      const auto& carried = figures_above[*at.carried][c];
      if (!columns[c].amounts || !printed || !carried || printed->dash || carried->dash) continue;
      const auto comparison = compare_sum(*printed, carried->value, 1, RoundingPolicy{});
      if (!comparison) continue;
      // The term is the carried row, numbered within the table above the break.
      const Finding finding{.kind = CheckKind::cross_page,
                            .row = *at.brought,
                            .column = c,
                            .terms = {*at.carried},
                            .comparison = *comparison};
      const std::string header = column_name(columns, c);
      record_finding(checks[k + 1], below, *printed, roles[*at.brought].label, header, finding);
      // The carried row stands in the table above the break, not in this one.
      Mark& mark = checks[k + 1].marks.back();
      mark.terms.clear();
      mark.elsewhere = {{static_cast<int>(joined.parts[k]), static_cast<int>(*at.carried), static_cast<int>(c)}};
      if (std::ranges::find(checks[k + 1].total_rows, static_cast<int>(*at.brought)) == checks[k + 1].total_rows.end())
        checks[k + 1].total_rows.push_back(static_cast<int>(*at.brought));
    }
  }
}

void settle(TableCheck& check, const Table& table, const std::string& joined_reason) {
  if (!check.mismatches.empty()) {
    check.verdict = Verdict::mismatch;
  } else if (check.checked > 0) {
    check.verdict = Verdict::tie;
  } else {
    check.verdict = Verdict::unchecked;
    if (!joined_reason.empty()) {
      check.unchecked_reason = joined_reason;
      return;
    }
    // The joined table was checked, but none of its figures stand on this page.
    CellFigures figures;
    const auto columns = read_columns(table, figures);
    const auto roles = read_rows(table, columns, figures);
    const bool any_total = std::ranges::any_of(roles, [](const RowRole& r) { return r.kind == RowKind::total; });
    check.unchecked_reason = std::string(any_total ? kTotalRowsUnclear : kNoTotalRow);
  }
  std::ranges::sort(check.total_rows);
}

std::vector<TableCheck> check_continued(const std::vector<Table>& tables, const ContinuedTable& joined,
                                        const DocumentNotes& notes) {
  Parts parts;
  for (size_t i : joined.parts) parts.push_back(&tables[i]);
  std::vector<TableCheck> checks(parts.size());
  const auto body = body_rows(parts, joined);
  const JoinedTable whole = join_rows(parts, body);
  const TableCheck whole_check = check_table(whole.table, notes);
  hand_back(whole_check, whole.origin, parts, joined.parts, checks);
  check_carried(parts, joined, body, notes, checks);
  check_brought(parts, joined, checks);
  for (size_t p = 0; p < parts.size(); ++p) settle(checks[p], *parts[p], whole_check.unchecked_reason);
  return checks;
}

// Heads such as "2024 2023" repeat over unrelated tables. When a later part
// ties on its own but not as a continuation, it is a table of its own: the
// join would turn a sound total into a false mismatch, or lose it.
bool contradicted(const std::vector<Table>& tables, const ContinuedTable& joined, const std::vector<TableCheck>& checks,
                  const DocumentNotes& notes) {
  for (size_t p = 1; p < joined.parts.size(); ++p) {
    if (checks[p].verdict == Verdict::tie) continue;
    if (check_table(tables[joined.parts[p]], notes).verdict == Verdict::tie) return true;
  }
  return false;
}

}  // namespace

std::vector<TableCheck> check_document(const std::vector<Table>& tables, const DocumentNotes& notes) {
  std::vector<TableCheck> checks(tables.size());
  std::vector<bool> done(tables.size(), false);
  for (const ContinuedTable& joined : continued_tables(tables)) {
    auto parts = check_continued(tables, joined, notes);
    if (contradicted(tables, joined, parts, notes)) continue;
    for (size_t p = 0; p < parts.size(); ++p) {
      checks[joined.parts[p]] = std::move(parts[p]);
      done[joined.parts[p]] = true;
    }
  }
  for (size_t i = 0; i < tables.size(); ++i)
    if (!done[i]) checks[i] = check_table(tables[i], notes);
  return checks;
}

}  // namespace pallix::engine
