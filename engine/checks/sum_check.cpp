/*
 * Compares a printed total with its exact sum, first at the printed precision, then within a
 * tolerance that grows with the number of terms. The policy can widen that tolerance and decides
 * what a difference inside it is called.
 */
#include "checks/sum_check.h"

namespace pallix::engine {
namespace {

// Trailing zeros of a whole number printed without decimals: 1,190,000 -> 4.
int trailing_zeros(const Amount& amount) {
  // Zero has no last non-zero digit; without this exit the loop would run to its cap.
  if (amount.decimals != 0 || amount.value.units == 0) return 0;
  int zeros = 0;
  for (__int128 u = amount.value.units; u % 10 == 0 && zeros < 30; u /= 10) ++zeros;
  return zeros;
}

}  // namespace

std::optional<SumComparison> compare_sum(const Amount& printed, Decimal sum, int terms, RoundingPolicy policy) {
  SumComparison result;
  result.computed = sum;
  const auto at_printed = round_to_decimals(sum, printed.decimals);
  if (at_printed && *at_printed == printed.value) {
    result.outcome = SumOutcome::tie;
    return result;
  }
  const auto difference = checked_sub(printed.value, sum);
  const auto distance = difference ? checked_abs(*difference) : std::nullopt;
  // terms x 5 / 10^(decimals + 1)
  auto tolerance = checked_mul(Decimal{5, printed.decimals + 1}, terms);
  if (policy.total_rounded && tolerance) {
    const int zeros = trailing_zeros(printed);
    if (zeros > 0) {
      // For 1,190,000 the four zeros give 5,000, added to the tolerance for the terms.
      __int128 half = 5;
      for (int i = 1; i < zeros; ++i) half *= 10;
      tolerance = checked_add(*tolerance, Decimal{half, 0});
    }
  }
  if (!distance || !tolerance || printed.decimals + 1 > max_decimal_scale) return std::nullopt;
  if (*distance > *tolerance) {
    result.outcome = SumOutcome::mismatch;
  } else if (policy.declared || policy.total_rounded) {
    result.outcome = SumOutcome::rounded_tie;
  } else {
    result.outcome = SumOutcome::rounding_difference;
  }
  return result;
}

}  // namespace pallix::engine
