// The lists are the tables whose running balance holds, in document order.
// They belong to the box only when they make one chain from its opening to its
// closing balance: the last balance printed is the box's closing figure, and
// each later list starts from where the one before it ended. Balances marked
// CR or DR are left alone, as are movement columns shared by both directions:
// which of their figures count is a reading, not a print.
#include "checks/summary_transactions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "checks/account_movement.h"
#include "checks/balance_sign.h"
#include "checks/finding.h"
#include "checks/label_text.h"
#include "checks/phrase_match.h"
#include "checks/running_balance.h"
#include "checks/table_columns.h"
#include "checks/table_reading.h"

namespace pallix::engine {
namespace {

const Amount* plain_figure(const std::optional<Amount>& a) {
  return a && !a->dash && !a->percent && !marked_credit_debit(*a) ? &*a : nullptr;
}

struct Box {
  size_t table = 0;
  size_t column = 0;
  size_t opening = 0;
  size_t closing = 0;
  std::vector<size_t> movements;
};

// The one table whose balances were rolled forward down its rows.
std::optional<Box> the_box(const std::vector<TableCheck>& checks) {
  std::optional<Box> found;
  for (size_t t = 0; t < checks.size(); ++t) {
    for (const Mark& mark : checks[t].marks) {
      if (mark.kind != CheckKind::roll_forward || mark.row < 0 || mark.column < 0 || mark.terms.size() < 2) continue;
      if (mark.terms.front() >= mark.row) continue;  // a roll-forward across one line is no box
      if (found) return std::nullopt;
      found = Box{t,
                  static_cast<size_t>(mark.column),
                  static_cast<size_t>(mark.terms.front()),
                  static_cast<size_t>(mark.row),
                  {}};
      for (size_t k = 1; k < mark.terms.size(); ++k) found->movements.push_back(static_cast<size_t>(mark.terms[k]));
    }
  }
  return found;
}

struct List {
  size_t table = 0;
  TableReading reading;
  RunningBalanceReading account;
  std::vector<size_t> balance_rows;  // rows printing a balance, top to bottom
};

std::optional<List> read_list(const std::vector<Table>& tables, size_t t) {
  List list{t, read_table(tables[t]), {}, {}};
  auto account = read_running_balance(tables[t], list.reading.roles, list.reading.columns);
  if (!account || account->bank_marks || account->columns.shared) return std::nullopt;
  list.account = std::move(*account);
  const auto& roles = list.reading.roles;
  for (size_t r = list.account.columns.first_row; r < roles.size(); ++r) {
    if (roles[r].kind != RowKind::detail && roles[r].kind != RowKind::total) continue;
    const auto& printed = roles[r].amounts[*list.account.columns.balance];
    if (printed && !printed->dash && !printed->percent) {
      if (!plain_figure(printed)) return std::nullopt;
      list.balance_rows.push_back(r);
    }
  }
  if (list.balance_rows.empty()) return std::nullopt;
  return list;
}

const Amount& balance_at(const List& list, size_t row) {
  return *list.reading.roles[row].amounts[*list.account.columns.balance];
}

// What the list's first balance should read, coming from `before`: nothing
// when that balance restates an opening one rather than moving from it.
std::optional<Decimal> first_step(const Table& table, const List& list, Decimal before) {
  const size_t r = list.balance_rows.front();
  const RowRole& role = list.reading.roles[r];
  if (role.balance != BalanceSide::none) return std::nullopt;
  const auto moved = account_movement(table, r, role, list.account.columns, list.account.sign);
  if (!moved) return std::nullopt;
  return checked_add(before, *moved);
}

// The list picks up where `before` left off: its opening line restates it, or
// its first balance is it moved by the first line.
bool continues_from(const Table& table, const List& list, Decimal before) {
  const size_t r = list.balance_rows.front();
  const Decimal first = balance_at(list, r).value;
  if (list.reading.roles[r].balance != BalanceSide::none) return first == before;
  return first_step(table, list, before) == first;
}

// The lists that run from the box's opening to its closing balance, or none.
std::vector<List> chained_lists(const std::vector<Table>& tables, const Box& box, Decimal opening, Decimal closing) {
  std::vector<List> lists;
  for (size_t t = 0; t < tables.size(); ++t)
    if (t != box.table)
      if (auto list = read_list(tables, t)) lists.push_back(std::move(*list));
  if (lists.empty()) return {};
  for (size_t k = 1; k < lists.size(); ++k) {
    const Decimal before = balance_at(lists[k - 1], lists[k - 1].balance_rows.back()).value;
    if (!continues_from(tables[lists[k].table], lists[k], before)) return {};
  }
  const List& first = lists.front();
  if (first.reading.roles[first.balance_rows.front()].balance != BalanceSide::none &&
      balance_at(first, first.balance_rows.front()).value != opening)
    return {};
  if (balance_at(lists.back(), lists.back().balance_rows.back()).value != closing) return {};
  return lists;
}

// The first list's first balance, moved from the box's opening one.
void check_first_balance(const Table& table, const List& list, Decimal opening, TableCheck& check) {
  const auto computed = first_step(table, list, opening);
  if (!computed) return;
  const size_t r = list.balance_rows.front();
  const size_t column = *list.account.columns.balance;
  const Amount& printed = balance_at(list, r);
  const Finding finding{.kind = CheckKind::running_balance,
                        .row = r,
                        .column = column,
                        .terms = {r},
                        .comparison = {printed.value == *computed ? SumOutcome::tie : SumOutcome::mismatch, *computed}};
  record_finding(check, table, printed, list.reading.roles[r].label, column_name(list.reading.columns, column),
                 finding);
}

// The list column whose head the box line names, when exactly one does.
std::optional<size_t> named_column(const std::u32string& label, const List& list) {
  std::optional<size_t> named;
  for (const auto& column : {list.account.columns.credit, list.account.columns.debit}) {
    if (!column) continue;
    const std::u32string head = normalise_label(list.reading.columns[*column].header);
    if (head.empty() || !contains_phrase(label, head)) continue;
    if (named) return std::nullopt;
    named = *column;
  }
  return named;
}

struct ColumnSum {
  Decimal value;
  std::vector<size_t> terms;
  bool other_pages = false;
};

std::optional<ColumnSum> sum_of_named(const std::vector<Table>& tables, const std::vector<List>& lists,
                                      const std::u32string& label, int page) {
  ColumnSum out;
  for (const List& list : lists) {
    const auto column = named_column(label, list);
    if (!column) return std::nullopt;
    for (size_t r = list.account.columns.first_row; r < list.reading.roles.size(); ++r) {
      const RowRole& role = list.reading.roles[r];
      if (role.kind != RowKind::detail || role.balance != BalanceSide::none) continue;
      const Amount* figure = plain_figure(role.amounts[*column]);
      if (!figure) continue;
      const auto magnitude = checked_abs(figure->value);
      const auto sum = magnitude ? checked_add(out.value, *magnitude) : std::nullopt;
      if (!sum) return std::nullopt;
      out.value = *sum;
      out.terms.push_back(r);
      out.other_pages = out.other_pages || tables[list.table].page != page;
    }
  }
  if (out.terms.empty()) return std::nullopt;
  return out;
}

// Every movement line of the box names its own column of every list: with a
// line naming none ("Other credits" beside "Deposits"), the lines split the
// columns in a way the print does not state.
bool lines_name_columns(const Box& box, const TableReading& reading, const std::vector<List>& lists) {
  for (const List& list : lists) {
    std::vector<size_t> named;
    for (size_t row : box.movements) {
      const auto column = named_column(normalise_label(reading.roles[row].label), list);
      if (!column || std::ranges::find(named, *column) != named.end()) return false;
      named.push_back(*column);
    }
  }
  return true;
}

void check_movement_totals(const std::vector<Table>& tables, const Box& box, const TableReading& reading,
                           const std::vector<List>& lists, TableCheck& check) {
  const Table& table = tables[box.table];
  if (!lines_name_columns(box, reading, lists)) return;
  for (size_t row : box.movements) {
    const Amount* printed = plain_figure(reading.roles[row].amounts[box.column]);
    if (!printed) continue;
    const auto sum = sum_of_named(tables, lists, normalise_label(reading.roles[row].label), table.page);
    if (!sum) continue;
    const auto magnitude = checked_abs(printed->value);
    if (!magnitude) continue;
    Amount compared = *printed;
    compared.value = *magnitude;
    const auto comparison = compare_sum(compared, sum->value, static_cast<int>(sum->terms.size()), RoundingPolicy{});
    if (!comparison) continue;
    const Finding finding{.kind = sum->other_pages ? CheckKind::cross_page : CheckKind::sum,
                          .row = row,
                          .column = box.column,
                          .terms = sum->terms,
                          .comparison = *comparison};
    record_finding(check, table, compared, reading.roles[row].label, column_name(reading.columns, box.column), finding);
  }
}

}  // namespace

void check_summary_against_transactions(const std::vector<Table>& tables, std::vector<TableCheck>& checks) {
  const auto box = the_box(checks);
  if (!box) return;
  const TableReading reading = read_table(tables[box->table]);
  const Amount* opening = plain_figure(reading.roles[box->opening].amounts[box->column]);
  const Amount* closing = plain_figure(reading.roles[box->closing].amounts[box->column]);
  if (!opening || !closing) return;
  const auto lists = chained_lists(tables, *box, opening->value, closing->value);
  if (lists.empty()) return;
  const size_t first = lists.front().table;
  check_first_balance(tables[first], lists.front(), opening->value, checks[first]);
  check_movement_totals(tables, *box, reading, lists, checks[box->table]);
  settle_verdict(checks[first]);
  settle_verdict(checks[box->table]);
}

}  // namespace pallix::engine
