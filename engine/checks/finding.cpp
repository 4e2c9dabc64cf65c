/*
 * Turns a comparison into a mark and, where it fails, a mismatch, and keeps both in step with the
 * check's counters and verdict when they change later. Marks number rows from 0 and mismatches
 * from 1, and the two are paired by row, printed text and column head, so a change to one side's
 * text must reach the other. Recording leaves the table's verdict alone; it is set afterwards from
 * the mismatches and the count.
 */
#include "checks/finding.h"

#include <algorithm>

namespace pallix::engine {

// Zeros past the printed decimals are dropped, other digits are kept: beside a figure with two
// decimals, 12.3400 is written with two and 12.3450 with three.
std::string written_like(const Amount& printed, Decimal value) {
  AmountStyle style = style_of(printed);
  Decimal trimmed = value;
  while (trimmed.scale > printed.decimals && trimmed.units % 10 == 0) {
    trimmed.units /= 10;
    --trimmed.scale;
  }
  style.decimals = std::max(printed.decimals, trimmed.scale);
  return format_decimal(value, style);
}

void record_finding(TableCheck& check, const Table& table, const Amount& printed, const std::string& label,
                    const std::string& column_header, const Finding& finding) {
  const int row = static_cast<int>(finding.row), column = static_cast<int>(finding.column);
  if (std::ranges::any_of(check.marks, [&](const Mark& m) { return m.row == row && m.column == column; })) return;
  const Row& printed_row = table.rows[finding.row];
  const Cell& cell = printed_row.cells[finding.column];
  const SumOutcome outcome = finding.comparison.outcome;
  ++check.checked;
  if (outcome == SumOutcome::rounded_tie) ++check.rounded;
  std::string computed = written_like(printed, finding.comparison.computed);
  std::string difference;
  // A rounding difference carries the rounding flag but is still a mismatch; only a rounded tie
  // goes into `check.rounded`.
  const bool rounding = outcome == SumOutcome::rounded_tie || outcome == SumOutcome::rounding_difference;
  Verdict verdict = Verdict::tie;
  if (outcome == SumOutcome::mismatch || outcome == SumOutcome::rounding_difference) {
    verdict = Verdict::mismatch;
    Mismatch m;
    m.row = row + 1;
    m.label = label;
    m.column = column_header;
    m.printed = cell.text;
    m.computed = computed;
    m.rounding = outcome == SumOutcome::rounding_difference;
    for (size_t term : finding.terms) m.terms.push_back(static_cast<int>(term) + 1);
    // When the subtraction overflows, the mismatch is still recorded, with an empty difference.
    if (const auto off = checked_sub(printed.value, finding.comparison.computed))
      difference = written_like(printed, *off);
    m.difference = difference;
    check.mismatches.push_back(std::move(m));
  }
  // Built last because it moves `computed` and `difference`, which the mismatch has copied by now.
  // A cell without a box of its own is marked by its row's box.
  Mark mark{.page = table.page,
            .box = cell.box.empty() ? printed_row.box : cell.box,
            .verdict = verdict,
            .printed = cell.text,
            .computed = std::move(computed),
            .rounding = rounding,
            .kind = finding.kind,
            .row = row,
            .column = column,
            .terms = {finding.terms.begin(), finding.terms.end()},
            .difference = std::move(difference),
            .label = label,
            .column_header = column_header};
  check.marks.push_back(std::move(mark));
}

// Run this once, after the findings are recorded: a second run would put the sign in front of the
// figure again.
void widen_over_signs(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns) {
  for (Mark& mark : check.marks) {
    if (mark.row < 0 || mark.column < 1) continue;
    const auto column = static_cast<size_t>(mark.column);
    const auto& cells = table.rows[static_cast<size_t>(mark.row)].cells;
    if (column > columns.size() || column > cells.size() || !columns[column - 1].signs_next) continue;
    const Cell& sign = cells[column - 1];
    if (sign.text.empty()) continue;
    mark.box = mark.box.united(sign.box);
    // A mismatch quotes the figure with its sign: "9 415 471" against "9 415 471" says nothing.
    for (Mismatch& m : check.mismatches)
      if (m.row == mark.row + 1 && m.printed == mark.printed) m.printed = sign.text + " " + m.printed;
    // Changed only after the loop, which finds the mismatch by the mark's text without the sign.
    mark.printed = sign.text + " " + mark.printed;
  }
}

// With no mismatch and nothing checked, the verdict and its reason stay as they were.
void settle_verdict(TableCheck& check) {
  if (!check.mismatches.empty()) check.verdict = Verdict::mismatch;
  else if (check.checked > 0) check.verdict = Verdict::tie;
  if (check.checked > 0) check.unchecked_reason.clear();
}

std::optional<MarkFigures> figures_of(const Mark& mark) {
  const auto printed = parse_amount(mark.printed);
  if (!printed) return std::nullopt;
  // The printed figure's decimal mark is passed on because a text such as "1,234" can be read two
  // ways on its own.
  const auto computed = parse_amount(mark.computed, printed->mark);
  if (!computed) return std::nullopt;
  const auto difference = checked_sub(printed->value, computed->value);
  if (!difference) return std::nullopt;
  return MarkFigures{*printed, *computed, *difference};
}

bool adds_across_its_row(const Mark& mark) { return std::ranges::find(mark.terms, mark.row) != mark.terms.end(); }

// Gives end() when nothing matches, so compare before using or erasing the result.
std::vector<Mismatch>::iterator mismatch_of(TableCheck& check, const Mark& mark) {
  return std::ranges::find_if(check.mismatches, [&](const Mismatch& m) {
    return m.row == mark.row + 1 && m.printed == mark.printed && m.column == mark.column_header;
  });
}

void take_back_verdicts(TableCheck& check, const WithholdingReason& reason) {
  std::string_view first_reason;
  for (Mark& mark : check.marks) {
    // A mark already unchecked is skipped, so its check is not taken off the count twice.
    if (mark.verdict == Verdict::unchecked) continue;
    const std::string_view why = reason(mark);
    if (why.empty()) continue;
    if (first_reason.empty()) first_reason = why;
    if (mark.verdict == Verdict::mismatch) {
      // Its mismatch goes with it.
      if (const auto paired = mismatch_of(check, mark); paired != check.mismatches.end()) check.mismatches.erase(paired);
    }
    // Mirrors record_finding, which counted rounded ties alone. The mark's old verdict is needed
    // here and for the mismatch above, so it is overwritten only afterwards.
    if (mark.rounding && mark.verdict == Verdict::tie && check.rounded > 0) --check.rounded;
    mark.verdict = Verdict::unchecked;
    mark.misread.clear();
    --check.checked;
  }
  if (first_reason.empty()) return;
  const bool any_verdict =
      std::ranges::any_of(check.marks, [](const Mark& m) { return m.verdict != Verdict::unchecked; });
  // Nothing is left to judge by, so counters and mismatches are emptied together and the table
  // takes the first reason in mark order.
  if (check.checked <= 0 || !any_verdict) {
    check.checked = 0;
    check.rounded = 0;
    check.mismatches.clear();
    check.verdict = Verdict::unchecked;
    check.unchecked_reason = std::string(first_reason);
    return;
  }
  // Worked out afresh from what remains: with three checks and one mismatch, taking back the
  // mismatch leaves two checks and a tie.
  check.verdict = Verdict::unchecked;
  settle_verdict(check);
}

}  // namespace pallix::engine
