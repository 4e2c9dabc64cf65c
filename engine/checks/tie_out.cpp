// Checks every total row of a table against the rows it adds up. A total is
// trusted to be one when its label or a rule says so and at least one of its
// amounts is the sum of its rows, or when its label is set off in print and the
// table's structure leaves no doubt about its rows (trusted_by_print);
// otherwise its label alone ("Total nitrogen") is not enough, and it stays
// unchecked rather than reported as a mismatch.
#include "checks/tie_out.h"

#include <algorithm>

#include "checks/balance_change.h"
#include "checks/cash_roll_forward.h"
#include "checks/change_column.h"
#include "checks/finding.h"
#include "checks/formula_lines.h"
#include "checks/invoice_totals.h"
#include "checks/line_amounts.h"
#include "checks/operator_outline.h"
#include "checks/profit_lines.h"
#include "checks/restated_total.h"
#include "checks/roll_forward.h"
#include "checks/row_roles.h"
#include "checks/running_balance.h"
#include "checks/sum_check.h"
#include "checks/summary_breakdown.h"
#include "checks/table_columns.h"
#include "checks/tax_amounts.h"
#include "checks/total_column.h"
#include "checks/total_scope.h"
#include "checks/vat_breakdown.h"

namespace pallix::engine {
namespace {

struct CellResult {
  size_t column = 0;
  int terms = 0;
  SumComparison comparison;
};

std::vector<CellResult> compare_row(size_t row, const Scope& scope, const std::vector<RowRole>& roles,
                                    const std::vector<ColumnInfo>& columns, RoundingPolicy policy) {
  std::vector<CellResult> results;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c].amounts || columns[c].rate) continue;
    const auto& printed = roles[row].amounts[c];
    // A dash in a total row usually means "not applicable" rather than zero.
    if (!printed || printed->percent || printed->dash) continue;
    std::optional<Decimal> sum = Decimal{};
    int terms = 0;
    for (size_t term : scope.terms) {
      const auto& amount = roles[term].amounts[c];
      if (!amount || amount->percent) continue;
      if (!amount->dash) ++terms;
      sum = checked_add(*sum, amount->value);
      if (!sum) break;  // too large to add exactly: nothing checkable here
    }
    if (!sum || terms == 0) continue;
    const auto comparison = compare_sum(*printed, *sum, terms, policy);
    if (comparison) results.push_back({c, terms, *comparison});
  }
  return results;
}

void record(TableCheck& check, const Table& table, size_t row, const RowRole& role, const Scope& scope,
            const std::vector<ColumnInfo>& columns, const std::vector<CellResult>& results) {
  for (const auto& result : results) {
    Finding finding{.kind = scope.subtotals > 0 ? CheckKind::total_of_subtotals : CheckKind::sum,
                    .row = row,
                    .column = result.column,
                    .terms = scope.terms,
                    .comparison = result.comparison};
    const std::string header = column_name(columns, result.column);
    record_finding(check, table, *role.amounts[result.column], role.label, header, finding);
  }
}

bool any_adds_up(const std::vector<CellResult>& results) {
  return std::any_of(results.begin(), results.end(),
                     [](const CellResult& x) { return x.terms >= 2 && x.comparison.outcome != SumOutcome::mismatch; });
}

// A labelled total printed the way totals are (rule above, bold) is taken at its
// word even when nothing adds up, but only where the structure leaves no doubt
// about what it adds: after its rows, from a clean start, over several rows.
// Not a "Net ..." line (what it nets may be printed unsigned), and not a grand
// total with no subtotals here (its parts may be in another table).
bool trusted_by_print(const RowRole& role, const Scope& scope, const std::vector<CellResult>& results) {
  if (role.total.rank == TotalRank::none || role.total.net || !role.layout_evidence) return false;
  if (scope.leading || !scope.clean_start) return false;
  if (role.total.rank == TotalRank::grand && scope.subtotals == 0) return false;
  return std::any_of(results.begin(), results.end(), [](const CellResult& x) { return x.terms >= 2; });
}

// Why nothing could be checked: no row claims to be a total, or rows do but
// the structure does not settle which rows they add.
std::string unchecked_reason(const std::vector<RowRole>& roles) {
  const bool any_total = std::ranges::any_of(roles, [](const RowRole& r) { return r.kind == RowKind::total; });
  return std::string(any_total ? kTotalRowsUnclear : kNoTotalRow);
}

}  // namespace

TableCheck check_table(const Table& table, const DocumentNotes& notes) {
  TableCheck check;
  if (table.rows.empty() || table.columns <= 0) return check;

  // Column heads say the scale too: "$000's", "(Ecu bn)".
  DocumentNotes local = notes;
  local.scan(table.title);
  for (const auto& row : table.rows)
    if (row.header)
      for (const auto& cell : row.cells) local.scan(cell.text);

  CellFigures figures;
  const auto columns = read_columns(table, figures);
  auto roles = read_rows(table, columns, figures);
  // Lines that print how they are made are settled before any sum is guessed at.
  check_formula_lines(table, roles, columns, RoundingPolicy{local.rounded, false}, check);
  // So are lines an operator column groups.
  check_operator_outline(check, table, columns, figures, RoundingPolicy{local.rounded, false});
  std::vector<TotalRecord> records(roles.size());
  std::vector<bool> covered_by_leading(roles.size(), false);

  for (size_t r = 0; r < roles.size(); ++r) {
    if (roles[r].kind != RowKind::total) continue;
    Scope scope = scope_of(r, roles, records, covered_by_leading);
    const RoundingPolicy policy{local.rounded, roles[r].total.says_rounded};
    auto results = compare_row(r, scope, roles, columns, policy);
    // Evidence that the row really is a sum of these rows: one of its amounts
    // adds up (over at least two rows), or a labelled total set off in print.
    bool adds_up = any_adds_up(results);
    if (!adds_up && scope.stopped_at) {
      // The rows since the total above do not add up: perhaps that total is a
      // part of this one. Either reading is taken only when its figures agree;
      // when the two totals share words and neither reading adds up, the print
      // does not settle what it adds, so it stays unchecked.
      const Scope nested = nested_scope(scope, records);
      auto nested_results = compare_row(r, nested, roles, columns, policy);
      if (any_adds_up(nested_results)) {
        scope = nested;
        results = std::move(nested_results);
        adds_up = true;
      } else if (scope.stopped_at_kin) {
        scope.clean_start = false;
      }
    }
    if (!adds_up && scope.carried_from) {
      const Scope carried = carried_scope(scope);
      auto carried_results = compare_row(r, carried, roles, columns, policy);
      if (any_adds_up(carried_results)) {
        scope = carried;
        results = std::move(carried_results);
        adds_up = true;
      }
    }
    const bool set_off = trusted_by_print(roles[r], scope, results);
    if (results.empty() || !(adds_up || set_off)) {
      records[r].state = TotalState::rejected;
      // "Net income" carried to the top of a cash flow statement is an ordinary
      // line there; other labels that do not add up still end the rows above.
      if (roles[r].total.net) roles[r].kind = RowKind::detail;
      continue;
    }
    records[r] = {TotalState::accepted, scope.leading, scope.range_start};
    if (scope.leading)
      for (size_t term : scope.terms) covered_by_leading[term] = true;
    check.total_rows.push_back(static_cast<int>(r));
    record(check, table, r, roles[r], scope, columns, results);
  }

  check_restated_totals(check, table, roles, columns);
  check_profit_lines(table, roles, columns, records, RoundingPolicy{local.rounded, false}, check);
  check_running_balance(check, table, roles, columns);
  check_roll_forward(check, table, roles, columns, RoundingPolicy{local.rounded, false});
  check_cash_roll_forward(check, table, roles, columns, RoundingPolicy{local.rounded, false});
  check_balance_change(check, table, roles, columns);
  check_summary_breakdowns(check, table, roles, columns, RoundingPolicy{local.rounded, false});
  check_line_amounts(table, columns, figures, check);
  check_vat_breakdown(table, columns, figures, check);
  check_tax_amounts(table, columns, figures, check);
  check_invoice_totals(table, columns, figures, check);
  check_total_columns(check, table, roles, columns, RoundingPolicy{local.rounded, false});
  check_change_column(check, table, columns, figures, RoundingPolicy{local.rounded, false});
  widen_over_signs(check, table, columns);

  if (!check.mismatches.empty()) check.verdict = Verdict::mismatch;
  else if (check.checked > 0) check.verdict = Verdict::tie;
  else check.unchecked_reason = unchecked_reason(roles);
  return check;
}

}  // namespace pallix::engine
