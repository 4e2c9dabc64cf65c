/*
 * Turns either kind of check into the same row shape, with an empty string or "not read" where a
 * kind has no value to show.
 */
#include "job/cross_check_lines.h"

namespace pallix::engine {

CrossCheckLine sheet_line(const SameFigureCheck& check) {
  return {"Same figure", check.label, check.from, check.to, std::to_string(check.year), check.values, check.verdict,
          ""};
}

CrossCheckLine sheet_line(const ContinuityCheck& check) {
  CrossCheckLine line{"Balance carried over", check.account, check.from, check.to, "",
                      {check.closing.value_or("not read"), check.opening.value_or("not read")}, check.verdict, ""};
  if (!check.gap.empty()) {
    line.note = "no statement for";
    // A gap of May and June reads "no statement for May, June".
    for (std::size_t i = 0; i < check.gap.size(); ++i) line.note += (i == 0 ? " " : ", ") + check.gap[i];
  }
  return line;
}

}  // namespace pallix::engine
