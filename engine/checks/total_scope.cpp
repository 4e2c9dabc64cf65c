// A trailing total adds the detail rows since the previous total or section
// heading; one printed right after other totals adds those (a balance sheet's
// total assets = total current + total non-current assets). A leading total
// ("Total" first, its breakdown below) adds the block that follows it.
#include "checks/total_scope.h"

#include <algorithm>
#include <optional>

#include "checks/balance_label.h"
#include "checks/label_text.h"

namespace pallix::engine {
namespace {

std::optional<size_t> previous_nonblank(const std::vector<RowRole>& roles, size_t row) {
  for (size_t r = row; r-- > 0;)
    if (roles[r].kind != RowKind::blank) return r;
  return std::nullopt;
}

bool mentions(const RowRole& role, const std::u32string& word) {
  return std::find(role.words.begin(), role.words.end(), word) != role.words.end();
}

bool same_words(const std::vector<std::u32string>& a, const std::vector<std::u32string>& b) {
  if (a.empty() || a.size() != b.size()) return false;
  return std::is_permutation(a.begin(), a.end(), b.begin());
}

// "current assets" refines "assets": a part of what the later total is of.
bool refines(const TotalLabel& part, const TotalLabel& whole) {
  if (whole.subject.empty() || part.subject.size() <= whole.subject.size()) return false;
  for (const auto& w : whole.subject)
    if (std::find(part.subject.begin(), part.subject.end(), w) == part.subject.end()) return false;
  return true;
}

bool related(const TotalLabel& a, const TotalLabel& b) {
  if (a.subject.empty() || b.subject.empty()) return true;
  for (const auto& w : a.subject)
    if (std::find(b.subject.begin(), b.subject.end(), w) != b.subject.end()) return true;
  return false;
}

// Leading when nothing of its own block comes before it and a breakdown follows;
// or when the rows right after it name what it is of ("TOTAL CORN", then
// "CORN 1ST CROP", "CORN 2ND CROP") and the row before does not.
bool is_leading(size_t row, const std::vector<RowRole>& roles) {
  const RowRole& total = roles[row];
  if (total.total.rank == TotalRank::none) return false;
  const auto prev = previous_nonblank(roles, row);
  size_t next = row + 1;
  while (next < roles.size() && (roles[next].kind == RowKind::blank || roles[next].kind == RowKind::heading ||
                                 roles[next].kind == RowKind::bare_label))
    ++next;
  if (next >= roles.size() || roles[next].kind != RowKind::detail) return false;
  if (!prev || roles[*prev].kind == RowKind::header || roles[*prev].kind == RowKind::heading) return true;
  if (total.total.subject.empty()) return false;
  // At least two rows of breakdown, so one row that happens to share a word is not taken for one.
  const auto& head = total.total.subject.back();
  const bool named_below = row + 2 < roles.size() && roles[row + 1].kind == RowKind::detail &&
                           roles[row + 2].kind == RowKind::detail && mentions(roles[row + 1], head) &&
                           mentions(roles[row + 2], head);
  return named_below && !mentions(roles[*prev], head);
}

bool shares_a_figure(const RowRole& a, const RowRole& b) {
  for (size_t c = 0; c < a.amounts.size() && c < b.amounts.size(); ++c)
    if (a.amounts[c] && !a.amounts[c]->dash && b.amounts[c] && !b.amounts[c]->dash) return true;
  return false;
}

Scope leading_scope(size_t row, const std::vector<RowRole>& roles) {
  Scope scope;
  scope.leading = true;
  scope.range_start = row;
  const RowRole& total = roles[row];
  const auto prev = previous_nonblank(roles, row);
  const bool by_name = prev && roles[*prev].kind == RowKind::detail;
  size_t r = row + 1;
  while (r < roles.size() &&
         (roles[r].kind == RowKind::blank || roles[r].kind == RowKind::heading || roles[r].kind == RowKind::bare_label))
    ++r;
  for (; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind == RowKind::blank || role.kind == RowKind::spacer || role.kind == RowKind::bare_label) continue;
    if (role.kind != RowKind::detail || role.balance != BalanceSide::none) break;
    if (by_name && !mentions(role, total.total.subject.back())) break;
    scope.terms.push_back(r);
  }
  return scope;
}

Scope trailing_scope(size_t row, const std::vector<RowRole>& roles, const std::vector<TotalRecord>& records,
                     const std::vector<bool>& covered_by_leading) {
  Scope scope;
  scope.range_start = row;
  scope.clean_start = true;  // unless a boundary below says otherwise
  const TotalLabel& label = roles[row].total;
  const auto prev = previous_nonblank(roles, row);
  const bool after_totals = prev && roles[*prev].kind == RowKind::total &&
                            records[*prev].state == TotalState::accepted && !records[*prev].leading;
  bool named_part_taken = false;
  size_t r = row;
  while (r-- > 0) {
    const RowRole& role = roles[r];
    if (role.kind == RowKind::header) break;
    if (role.kind == RowKind::blank || role.kind == RowKind::spacer) continue;
    if (covered_by_leading[r]) continue;
    if (role.kind == RowKind::bare_label) {
      if (same_words(role.words, label.subject)) {
        scope.range_start = r;
        break;
      }
      continue;
    }
    if (role.kind == RowKind::detail) {
      if (role.balance != BalanceSide::none) {  // the movements below an opening balance start here
        if (!names_a_balance(normalise_label(role.label)) && shares_a_figure(role, roles[row])) {
          scope.carried_from = r;
          scope.clean_start = false;
        }
        break;
      }
      scope.terms.push_back(r);
      scope.range_start = r;
      continue;
    }
    if (role.kind == RowKind::heading) {
      if (same_words(role.words, label.subject)) {  // "Current assets:" opens "Total current assets"
        scope.range_start = r;
        break;
      }
      // "Real estate loans" and "Other loans" are both within "Total gross loans".
      if (label.subject.empty() || role.words.empty() || role.words.back() != label.subject.back()) {
        scope.clean_start = false;
        break;
      }
      scope.range_start = r;
      continue;
    }
    // Another total above.
    const TotalRecord& other = records[r];
    if (other.state != TotalState::accepted) {
      scope.clean_start = false;
      break;
    }
    if (other.leading) {  // its breakdown is skipped above; it stands for it
      scope.terms.push_back(r);
      scope.range_start = r;
      ++scope.subtotals;
      continue;
    }
    const TotalLabel& part = role.total;
    const bool absorbed = (after_totals && part.rank <= label.rank && related(part, label)) || refines(part, label) ||
                          (part.rank != TotalRank::none && part.rank < label.rank);
    // Printed right after totals whose words it does not share ("Total current",
    // "Total non-current", then "Total assets"): it most likely adds them, but
    // only its figures can confirm that. A total whose parts were found by name
    // ("Total liabilities and equity") takes no others ("Total assets" above).
    const bool unnamed_part = after_totals && !named_part_taken && part.rank <= label.rank && !absorbed;
    named_part_taken = named_part_taken || (absorbed && related(part, label));
    if (!absorbed && !unnamed_part) {
      if (!scope.terms.empty()) {
        scope.stopped_at = r;
        scope.stopped_at_kin = !part.subject.empty() && !label.subject.empty() && related(part, label);
      }
      break;
    }
    if (unnamed_part) scope.clean_start = false;
    scope.terms.push_back(r);
    ++scope.subtotals;
    scope.range_start = other.range_start;
    r = other.range_start;  // continue above what it covers
  }
  std::reverse(scope.terms.begin(), scope.terms.end());
  return scope;
}

}  // namespace

Scope nested_scope(const Scope& scope, const std::vector<TotalRecord>& records) {
  Scope nested = scope;
  nested.stopped_at.reset();
  if (!scope.stopped_at) return nested;
  nested.terms.insert(nested.terms.begin(), *scope.stopped_at);
  nested.range_start = records[*scope.stopped_at].range_start;
  nested.clean_start = false;  // a reading the figures chose, not the print
  ++nested.subtotals;
  return nested;
}

Scope carried_scope(const Scope& scope) {
  Scope carried = scope;
  carried.carried_from.reset();
  if (!scope.carried_from) return carried;
  carried.terms.insert(carried.terms.begin(), *scope.carried_from);
  carried.range_start = *scope.carried_from;
  carried.clean_start = false;  // a reading the figures chose, not the print
  return carried;
}

Scope scope_of(size_t row, const std::vector<RowRole>& roles, const std::vector<TotalRecord>& records,
               const std::vector<bool>& covered_by_leading) {
  if (is_leading(row, roles)) return leading_scope(row, roles);
  return trailing_scope(row, roles, records, covered_by_leading);
}

}  // namespace pallix::engine
