#include "checks/section_total.h"

#include <algorithm>

#include "checks/label_text.h"
#include "checks/printed_formula.h"

namespace pallix::engine {
namespace {

// The line's words without the name it gives itself at its end.
std::vector<std::u32string> words_without_name(const RowRole& role, const std::string& name) {
  std::vector<std::u32string> words = role.words;
  const std::u32string numeral = normalise_label(name);
  if (!words.empty() && words.back() == numeral) words.pop_back();
  return words;
}

bool same_words(const std::vector<std::u32string>& a, const std::vector<std::u32string>& b) {
  return !a.empty() && a.size() == b.size() && std::is_permutation(a.begin(), a.end(), b.begin());
}

// The heading the rows above `row` stand under, when nothing but its lines
// (two at least) comes between: a section's total closes it right after them.
const RowRole* section_heading(const std::vector<RowRole>& roles, size_t row) {
  int lines = 0;
  for (size_t r = row; r-- > 0;) {
    const RowRole& role = roles[r];
    if (role.kind == RowKind::blank || role.kind == RowKind::spacer) continue;
    if (role.kind == RowKind::heading || role.kind == RowKind::bare_label) return lines >= 2 ? &role : nullptr;
    if (role.kind != RowKind::detail || role.balance != BalanceSide::none) return nullptr;
    ++lines;
  }
  return nullptr;
}

bool has_figures(const RowRole& role) {
  return std::ranges::any_of(role.amounts, [](const auto& a) { return a.has_value(); });
}

}  // namespace

void read_section_totals(std::vector<RowRole>& roles) {
  for (size_t r = 0; r < roles.size(); ++r) {
    RowRole& role = roles[r];
    if (role.kind != RowKind::detail || role.total.rank != TotalRank::none || !has_figures(role)) continue;
    const LabelFormula named = read_label_formula(role.label);
    if (named.name.empty() || !named.formula.empty()) continue;
    const RowRole* heading = section_heading(roles, r);
    if (heading == nullptr) continue;
    const auto words = words_without_name(role, named.name);
    if (!same_words(words, heading->words)) continue;
    role.kind = RowKind::total;
    role.total.rank = TotalRank::subtotal;
    role.total.subject = words;
    role.layout_evidence = true;  // the heading repeated and numbered says "total" as plainly as a rule
  }
}

}  // namespace pallix::engine
