// Statements of one account in a row: each closing balance is the next
// statement's opening balance, and no period is left out between them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/statement_facts.h"
#include "model/check.h"

namespace pallix::engine {

struct NamedStatement {
  std::string name;  // the file's name, as the answer calls it
  StatementFacts facts;
};

struct ContinuityCheck {
  std::string account;  // as the earlier statement prints it; empty when no statement names one
  std::string from;     // the earlier statement's name
  std::string to;
  std::optional<std::string> closing;  // the earlier statement's closing balance, as printed
  std::optional<std::string> opening;  // the later statement's opening balance, as printed
  Verdict verdict = Verdict::unchecked;
  std::vector<std::string> gap;  // periods (or statement numbers) between the two that no statement covers
};

// Statements are grouped by account (a statement naming none belongs to the
// folder's only account, if it has one), ordered by period (or by statement
// number where the periods are not printed), and each one set against the
// next when it starts after that one ends (a copy of a statement, or one that
// overlaps, is no sequence). A document printing no opening or closing balance
// is no statement here. A statement with neither a period nor a number cannot be placed in its row
// and is left out; so is one whose account could be either of two.
std::vector<ContinuityCheck> check_continuity(const std::vector<NamedStatement>& statements);

}  // namespace pallix::engine
