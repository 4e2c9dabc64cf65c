#include "batch/continuity.h"

#include <algorithm>

namespace pallix::engine {
namespace {

struct AccountGroup {
  std::vector<StatementAccount> names;  // every form the account is printed in
  std::vector<const NamedStatement*> statements;
};

bool names_group(const AccountGroup& group, const StatementAccount& account) {
  return std::any_of(group.names.begin(), group.names.end(),
                     [&](const StatementAccount& known) { return same_account(known, account); });
}

// Full identifiers first, so a masked one finds every account it could be.
std::vector<AccountGroup> group_by_account(const std::vector<NamedStatement>& statements) {
  std::vector<const NamedStatement*> ordered;
  for (const NamedStatement& s : statements)
    if (s.facts.period) ordered.push_back(&s);
  std::stable_sort(ordered.begin(), ordered.end(), [](const NamedStatement* a, const NamedStatement* b) {
    const auto rank = [](const NamedStatement* s) { return !s->facts.account ? 2 : s->facts.account->masked ? 1 : 0; };
    return rank(a) < rank(b);
  });
  std::vector<AccountGroup> groups;
  std::vector<const NamedStatement*> unnamed;
  for (const NamedStatement* s : ordered) {
    if (!s->facts.account) {
      unnamed.push_back(s);
      continue;
    }
    const StatementAccount& account = *s->facts.account;
    std::vector<AccountGroup*> matches;
    for (AccountGroup& g : groups)
      if (names_group(g, account)) matches.push_back(&g);
    if (matches.size() > 1) continue;  // a masked number that two accounts end with
    if (matches.empty()) {
      groups.push_back({{account}, {s}});
    } else {
      matches.front()->names.push_back(account);
      matches.front()->statements.push_back(s);
    }
  }
  if (groups.empty() && !unnamed.empty()) groups.push_back({{}, unnamed});
  else if (groups.size() == 1)
    groups.front().statements.insert(groups.front().statements.end(), unnamed.begin(), unnamed.end());
  return groups;
}

Verdict compare(const StatementBalances& earlier, const StatementBalances& later) {
  if (!earlier.closing || !later.opening) return Verdict::unchecked;
  return earlier.closing->value == later.opening->value ? Verdict::tie : Verdict::mismatch;
}

std::optional<std::string> printed(const std::optional<PrintedBalance>& balance) {
  if (!balance) return std::nullopt;
  return balance->printed;
}

}  // namespace

std::vector<ContinuityCheck> check_continuity(const std::vector<NamedStatement>& statements) {
  std::vector<ContinuityCheck> checks;
  for (AccountGroup& group : group_by_account(statements)) {
    auto& in_row = group.statements;
    std::stable_sort(in_row.begin(), in_row.end(), [](const NamedStatement* a, const NamedStatement* b) {
      return std::chrono::sys_days{a->facts.period->first} < std::chrono::sys_days{b->facts.period->first};
    });
    for (std::size_t i = 0; i + 1 < in_row.size(); ++i) {
      const StatementFacts& earlier = in_row[i]->facts;
      const StatementFacts& later = in_row[i + 1]->facts;
      checks.push_back({.account = earlier.account       ? earlier.account->printed
                                   : group.names.empty() ? ""
                                                         : group.names.front().printed,
                        .from = in_row[i]->name,
                        .to = in_row[i + 1]->name,
                        .closing = printed(earlier.balances.closing),
                        .opening = printed(later.balances.opening),
                        .verdict = compare(earlier.balances, later.balances),
                        .gap = missing_periods(*earlier.period, *later.period)});
    }
  }
  return checks;
}

}  // namespace pallix::engine
