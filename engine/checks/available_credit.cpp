/*
 * Works out the limit less the closing balance once for the whole document and hands that result
 * to record_derived for each available-credit line. Readings are built in table order, so an
 * account line's table number finds its reading, its table and its check alike. Nothing is
 * recorded unless there is exactly one limit line, a closing balance is found and the subtraction
 * succeeds.
 */
#include "checks/available_credit.h"

#include "checks/account_facts.h"
#include "checks/account_lines.h"
#include "checks/derived_figure.h"
#include "checks/finding.h"

namespace pallix::engine {
namespace {

std::vector<AccountLine> lines_of(const std::vector<TableReading>& readings, AccountFact fact) {
  return single_figure_lines(readings, [fact](const std::string& label) { return read_account_fact(label) == fact; });
}

}  // namespace

void check_available_credit(const std::vector<Table>& tables, std::vector<TableCheck>& checks) {
  std::vector<TableReading> readings;
  for (const Table& table : tables) readings.push_back(read_table(table));
  const auto limits = lines_of(readings, AccountFact::credit_limit);
  const auto closing = the_closing_balance(readings);
  if (limits.size() != 1 || closing.empty()) return;
  const auto left = checked_sub(limits.front().amount.value, closing.front().amount.value);
  if (!left) return;
  for (const AccountLine& available : lines_of(readings, AccountFact::available_credit)) {
    std::vector<size_t> terms;
    // Terms are bare row numbers with no table beside them, so a limit or closing row is listed
    // only if it stands in the available line's own table; otherwise the list may stay empty.
    for (const AccountLine& part : {limits.front(), closing.front()})
      if (part.table == available.table) terms.push_back(part.row);
    const TableReading& reading = readings[available.table];
    const DerivedFigure figure{.kind = CheckKind::derived,
                               .row = available.row,
                               .column = available.column,
                               .printed = &available.amount,
                               .terms = terms,
                               .computed = *left};
    record_derived(checks[available.table], tables[available.table], reading.roles[available.row].label,
                   column_name(reading.columns, available.column), figure);
    settle_verdict(checks[available.table]);
  }
}

}  // namespace pallix::engine
