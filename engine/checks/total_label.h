// Whether a row's label says it is a total, and of what.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pallix::engine {

// A subtotal is part of a later total; a grand total adds totals.
enum class TotalRank { none = 0, subtotal = 1, total = 2, grand = 3 };

struct TotalLabel {
  TotalRank rank = TotalRank::none;
  // What the total is of: "Total current assets" -> {"current", "asset"};
  // empty for a bare "Total", "Totals", "合計".
  std::vector<std::u32string> subject;
  bool says_rounded = false;  // "World total (rounded)": the printed total is rounded on purpose
  // "Net income": what it nets may be printed without signs (expenses as
  // positive amounts), so its label and print alone never make it a sum.
  bool net = false;
};

// Reads the label in logical or visual order (right-to-left PDFs often store the latter).
TotalLabel read_total_label(std::string_view text);

}  // namespace pallix::engine
