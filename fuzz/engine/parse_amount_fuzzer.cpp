// Any text as a printed amount. parse_amount must answer an amount or
// nothing, never crash; what it reads is exact and in range; and the amount
// written back in its own style reads back as the same value, since a
// computed total is shown beside the printed one in that style.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../protocol/invariant.h"
#include "amounts/amount.h"

using pallix::fuzzing::require;

namespace {

void check_reading(std::string_view text, pallix::engine::DecimalMark mark) {
  using namespace pallix::engine;
  const auto amount = parse_amount(text, mark);
  if (!amount) return;
  require(amount->value.scale >= 0 && amount->value.scale <= max_decimal_scale, "the scale is in range", text);
  if (amount->dash) {
    require(amount->value.units == 0, "a dash reads as zero", text);
    return;
  }
  require(amount->value.scale == amount->decimals, "the scale is the printed decimals", text);
  require(amount->negative == (amount->value.units < 0) || amount->value.units == 0,
          "the sign of the value is the printed sign", text);

  const std::string written = format_decimal(amount->value, style_of(*amount));
  const auto again = parse_amount(written, style_of(*amount).mark);
  require(again.has_value(), "an amount written in its own style reads back", written);
  require(again->value == amount->value, "an amount written in its own style reads back as the same value", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pallix::engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (DecimalMark mark : {DecimalMark::unknown, DecimalMark::point, DecimalMark::comma}) check_reading(text, mark);

  DecimalMarkEvidence evidence;
  evidence.add(text);
  (void)evidence.decide();
  (void)reads_as_year(text);
  return 0;
}
