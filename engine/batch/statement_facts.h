// What the checks across statements need to know of one statement: whose
// account it is, the period it covers and the balances it opens and closes with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/statement_account.h"
#include "batch/statement_balances.h"
#include "batch/statement_figures.h"
#include "batch/statement_number.h"
#include "batch/statement_period.h"
#include "model/table.h"

namespace pallix::engine {

struct StatementFacts {
  std::optional<StatementAccount> account;
  std::optional<StatementPeriod> period;
  std::optional<StatementNumber> number;  // orders statements that print no period
  StatementBalances balances;
  StatementFigures figures;  // an annual report's main statements, for the figures they share
};

// The account and the period come from the first pages, where a statement
// heads itself; the balances and the main statements' figures from anywhere in it.
StatementFacts read_statement_facts(const std::vector<Table>& tables, const std::vector<TextLine>& text);

}  // namespace pallix::engine
