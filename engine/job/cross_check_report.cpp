/*
 * Writes the checks as plain text, each on its own line ended by a newline, so the results can be
 * joined to other text as they are. A balance that was not found is spelled out as "not read".
 */
#include "job/cross_check_report.h"

namespace pallix::engine {

std::string cross_check_report(const std::vector<ContinuityCheck>& checks) {
  // Without checks the result is empty, so the heading never stands alone.
  if (checks.empty()) return "";
  std::string out = "Balances carried from one statement to the next:\n";
  for (const ContinuityCheck& c : checks) {
    out += "  " + c.from + " -> " + c.to;
    if (!c.account.empty()) out += " (" + c.account + ")";
    out += ": closing " + c.closing.value_or("not read") + ", next opening " + c.opening.value_or("not read") + ": " +
           std::string(verdict_name(c.verdict));
    if (!c.gap.empty()) {
      out += "; no statement for";
      for (std::size_t i = 0; i < c.gap.size(); ++i) out += (i == 0 ? " " : ", ") + c.gap[i];
    }
    out += "\n";
  }
  return out;
}

}  // namespace pallix::engine

namespace pallix::engine {

std::string same_figure_report(const std::vector<SameFigureCheck>& checks, const std::string& indent) {
  std::string out;
  for (const SameFigureCheck& c : checks) {
    out += indent;
    // The two names are equal when one PDF prints the figure twice; the line then starts at the
    // label.
    if (c.from != c.to) out += c.from + " -> " + c.to + ", ";
    out += "\"" + c.label + "\" " + std::to_string(c.year) + ":";
    for (std::size_t i = 0; i < c.values.size(); ++i) out += (i == 0 ? " " : " and ") + c.values[i];
    out += ": " + std::string(verdict_name(c.verdict)) + "\n";
  }
  return out;
}

}  // namespace pallix::engine
