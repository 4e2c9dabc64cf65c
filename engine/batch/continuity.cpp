/*
 * Sorts statements into accounts, puts each account's statements in a row and compares every
 * neighbouring pair that forms a sequence. Grouping drops what cannot be placed, ordering settles
 * whether periods or numbers are used, and the last step turns pairs into checks. The steps pass
 * around pointers into the caller's vector, while the finished checks hold their own strings. The
 * order matters: the pair helpers read a period or number without testing for it, relying on
 * in_order.
 */
#include "batch/continuity.h"

#include <algorithm>

namespace pallix::engine {
namespace {

// The pointers lead into the caller's vector, so a group must not outlive it.
struct AccountGroup {
  std::vector<StatementAccount> names;  // every form the account is printed in
  std::vector<const NamedStatement*> statements;
};

// Every form seen so far is tried, so a later statement can join through any of them.
bool names_group(const AccountGroup& group, const StatementAccount& account) {
  return std::any_of(group.names.begin(), group.names.end(),
                     [&](const StatementAccount& known) { return same_account(known, account); });
}

// Full identifiers first, so a masked one finds every account it could be.
std::vector<AccountGroup> group_by_account(const std::vector<NamedStatement>& statements) {
  std::vector<const NamedStatement*> ordered;
  for (const NamedStatement& s : statements) {
    const bool placed = s.facts.period || s.facts.number;
    const bool prints_a_balance = s.facts.balances.opening || s.facts.balances.closing;
    if (placed && prints_a_balance) ordered.push_back(&s);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const NamedStatement* a, const NamedStatement* b) {
    // Rank 0 is a full account, 1 a masked one and 2 none at all; the stable sort keeps the given
    // order within a rank.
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
    // These pointers into groups would dangle after a push_back, so they are gathered afresh for
    // each statement.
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
  // Statements naming no account form a group of their own when there is no other, join the group
  // when there is exactly one, and are dropped when there are several, since nothing tells which
  // is theirs.
  if (groups.empty() && !unnamed.empty()) groups.push_back({{}, unnamed});
  else if (groups.size() == 1)
    groups.front().statements.insert(groups.front().statements.end(), unnamed.begin(), unnamed.end());
  return groups;
}

Verdict compare(const StatementBalances& earlier, const StatementBalances& later) {
  // A missing balance leaves the pair unchecked rather than mismatched; otherwise the values are
  // compared, not the printed text.
  if (!earlier.closing || !later.opening) return Verdict::unchecked;
  return earlier.closing->value == later.opening->value ? Verdict::tie : Verdict::mismatch;
}

std::optional<std::string> printed(const std::optional<PrintedBalance>& balance) {
  if (!balance) return std::nullopt;
  return balance->printed;
}

// The group's statements in order: by period when every one prints one, else
// by statement number when every one prints that; otherwise only those with a
// period can be placed.
std::vector<const NamedStatement*> in_order(std::vector<const NamedStatement*> statements) {
  const auto all = [&](auto has) { return std::all_of(statements.begin(), statements.end(), has); };
  // One statement without a period is enough to switch to numbers, provided all of them have a
  // number. Either way, all statements returned have a period or all have a number, which
  // follows() and missing_between() need.
  if (!all([](const NamedStatement* s) { return s->facts.period.has_value(); }) &&
      all([](const NamedStatement* s) { return s->facts.number.has_value(); })) {
    std::stable_sort(statements.begin(), statements.end(), [](const NamedStatement* a, const NamedStatement* b) {
      return *a->facts.number < *b->facts.number;
    });
    return statements;
  }
  std::erase_if(statements, [](const NamedStatement* s) { return !s->facts.period; });
  std::stable_sort(statements.begin(), statements.end(), [](const NamedStatement* a, const NamedStatement* b) {
    return std::chrono::sys_days{a->facts.period->first} < std::chrono::sys_days{b->facts.period->first};
  });
  return statements;
}

// The later statement starts where the earlier one ends or after: two copies
// of one statement, or statements that overlap, are not a sequence.
bool follows(const StatementFacts& earlier, const StatementFacts& later) {
  // The comparison is strict: after a period ending 31 January, one starting 1 February follows
  // and one starting 31 January does not.
  if (earlier.period && later.period)
    return std::chrono::sys_days{later.period->first} > std::chrono::sys_days{earlier.period->last};
  return *later.number > *earlier.number;
}

// Makes the same choice between period and number as follows(), so the gap is measured on the
// scale that accepted the pair.
std::vector<std::string> missing_between(const StatementFacts& earlier, const StatementFacts& later) {
  if (earlier.period && later.period) return missing_periods(*earlier.period, *later.period);
  return missing_numbers(*earlier.number, *later.number);
}

}  // namespace

std::vector<ContinuityCheck> check_continuity(const std::vector<NamedStatement>& statements) {
  std::vector<ContinuityCheck> checks;
  for (const AccountGroup& group : group_by_account(statements)) {
    const auto in_row = in_order(group.statements);
    // Written as i + 1 because size() - 1 would wrap around for an empty row.
    for (std::size_t i = 0; i + 1 < in_row.size(); ++i) {
      const StatementFacts& earlier = in_row[i]->facts;
      const StatementFacts& later = in_row[i + 1]->facts;
      // Skipping a pair does not break the row: with January, a copy of January and February, the
      // first pair is skipped and the copy is set against February.
      if (!follows(earlier, later)) continue;
      // An earlier statement naming no account borrows its group's first name, which is an
      // unmasked one if any member prints one, as those were grouped first.
      checks.push_back({.account = earlier.account       ? earlier.account->printed
                                   : group.names.empty() ? ""
                                                         : group.names.front().printed,
                        .from = in_row[i]->name,
                        .to = in_row[i + 1]->name,
                        .closing = printed(earlier.balances.closing),
                        .opening = printed(later.balances.opening),
                        .verdict = compare(earlier.balances, later.balances),
                        .gap = missing_between(earlier, later)});
    }
  }
  return checks;
}

}  // namespace pallix::engine
