// Which account a statement is of, as its first pages print it: an IBAN, an
// account number after its label, or a masked number ("…1234", "XXXX1234").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pallix::engine {

struct StatementAccount {
  std::string printed;  // as on the page, for the answer
  std::string digits;   // the identifier without spaces or dashes; a masked one keeps only what shows
  bool masked = false;
};

std::optional<StatementAccount> read_statement_account(const std::vector<std::string>& lines);

// The same account: equal identifiers, or a masked one whose shown digits end the other.
bool same_account(const StatementAccount& a, const StatementAccount& b);

}  // namespace pallix::engine
