// One printed total against the exact sum of what it adds up.
#pragma once

#include <optional>

#include "amounts/amount.h"

namespace pallix::engine {

enum class SumOutcome {
  tie,                  // equal at the printed precision
  rounded_tie,          // within rounding, and the document says it rounds
  rounding_difference,  // within rounding, but nothing says amounts are rounded
  mismatch,
};

struct SumComparison {
  SumOutcome outcome = SumOutcome::mismatch;
  Decimal computed;
};

struct RoundingPolicy {
  bool declared = false;       // the document says its amounts are rounded or scaled
  bool total_rounded = false;  // the total's own label says it is rounded ("World total (rounded)")
};

// `terms` is the number of amounts summed. Rounding tolerance: half a unit of
// the total's last printed digit for each amount summed; a total labelled
// rounded may also be off by half a unit of its last non-zero digit.
// Nothing when the tolerance itself cannot be computed exactly.
std::optional<SumComparison> compare_sum(const Amount& printed, Decimal sum, int terms, RoundingPolicy policy);

}  // namespace pallix::engine
