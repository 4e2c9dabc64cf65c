#include "checks/formula_lines.h"

#include <algorithm>

#include "checks/printed_formula.h"
#include "checks/signed_lines.h"

namespace pallix::engine {
namespace {

// A reference means the nearest line above that bears its name: "(I)" may
// name a line of assets and, further down, "I" the subtotal that adds them.
std::optional<size_t> named_above(const std::vector<LabelFormula>& labels, size_t row, const std::string& name) {
  for (size_t r = row; r-- > 0;)
    if (labels[r].name == name) return r;
  return std::nullopt;
}

std::optional<SignedLine> resolve(const std::vector<LabelFormula>& labels, size_t row) {
  SignedLine line;
  line.row = row;
  bool all_added = true;
  for (const auto& term : labels[row].formula) {
    const auto at = named_above(labels, row, term.name);
    if (!at) return std::nullopt;  // named on another page or not at all
    line.terms.push_back({*at, term.sign});
    all_added = all_added && term.sign > 0;
  }
  line.kind = all_added ? CheckKind::total_of_subtotals : CheckKind::derived;
  return line;
}

}  // namespace

std::vector<size_t> check_formula_lines(const Table& table, const std::vector<RowRole>& roles,
                                        const std::vector<ColumnInfo>& columns, RoundingPolicy policy,
                                        TableCheck& check) {
  std::vector<LabelFormula> labels;
  labels.reserve(roles.size());
  for (const auto& role : roles)
    labels.push_back(role.kind == RowKind::header ? LabelFormula{} : read_label_formula(role.label));
  std::vector<size_t> checked;
  for (size_t r = 0; r < roles.size(); ++r) {
    if (labels[r].formula.empty()) continue;
    const auto line = resolve(labels, r);
    if (line && check_signed_line(table, roles, columns, *line, policy, check) > 0) checked.push_back(r);
  }
  return checked;
}

}  // namespace pallix::engine
