/*
 * Reduces a file's table verdicts to one by precedence: a single mismatch outweighs any number of
 * ties, and a file without tables is unchecked.
 */
#include "job/file_outcome.h"

#include <algorithm>

namespace pallix::engine {

Verdict file_verdict(const FileOutcome& outcome) {
  const auto has = [&](Verdict v) {
    return std::ranges::any_of(outcome.tables, [v](const TableOutcome& t) { return t.check.verdict == v; });
  };
  if (has(Verdict::mismatch)) return Verdict::mismatch;
  if (has(Verdict::tie)) return Verdict::tie;
  return Verdict::unchecked;
}

}  // namespace pallix::engine
