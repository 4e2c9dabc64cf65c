#include "write/check_formula.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include <xlsxwriter.h>

namespace pallix::engine {
namespace {

// More cells than this are not tried with every choice of signs (2^n sums).
constexpr std::size_t max_signed_terms = 10;
// A spreadsheet formula holds at most 8,192 characters and a function 255
// arguments; past either the check stays a plain number.
constexpr std::size_t max_formula_length = 8000;
constexpr std::size_t max_sum_arguments = 255;
// How far a sum of the sheet's doubles may drift from the exact decimal the
// check computed, relative to the size of the figures: rounding noise only.
constexpr double relative_noise = 1e-9;

struct Term {
  std::size_t row = 0, column = 0;
  double value = 0;
};

std::string column_letters(std::size_t column) {
  char name[LXW_MAX_COL_NAME_LENGTH] = {};
  lxw_col_to_name(name, static_cast<lxw_col_t>(column), false);
  return name;
}

std::string quoted_sheet(const std::string& sheet_name) {
  std::string quoted = "'";
  for (char c : sheet_name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'!";
}

bool comes_to(const std::vector<Term>& terms, unsigned negated, double computed) {
  double sum = 0, scale = std::fabs(computed);
  for (std::size_t i = 0; i < terms.size(); ++i) {
    sum += (negated >> i & 1U) != 0 ? -terms[i].value : terms[i].value;
    scale += std::fabs(terms[i].value);
  }
  return std::fabs(sum - computed) <= relative_noise * std::max(1.0, scale);
}

// The one choice of signs (bit i set: term i subtracted) under which the terms
// come to `computed`, all added preferred. Nothing when none does, or when
// several do: then the sheet cannot say which the check meant.
std::optional<unsigned> signs_for(const std::vector<Term>& terms, double computed) {
  if (terms.empty()) return std::nullopt;
  if (comes_to(terms, 0, computed)) return 0U;
  // A zero figure gives the same sum either way: its sign cannot be known.
  if (terms.size() > max_signed_terms || std::ranges::any_of(terms, [](const Term& t) { return t.value == 0; }))
    return std::nullopt;
  std::optional<unsigned> found;
  for (unsigned negated = 1; negated < (1U << terms.size()); ++negated) {
    if (!comes_to(terms, negated, computed)) continue;
    if (found) return std::nullopt;
    found = negated;
  }
  return found;
}

// =SUM('S'!C4:C9,'S'!C12) when every term is added, runs of rows in one
// column as ranges; otherwise each cell with its sign.
std::optional<std::string> formula_text(const std::string& sheet_name, std::vector<Term> terms, unsigned negated) {
  const std::string sheet = quoted_sheet(sheet_name);
  std::string text = "=";
  if (negated == 0) {
    std::ranges::sort(terms, {}, [](const Term& t) { return std::pair(t.column, t.row); });
    std::vector<std::string> ranges;
    for (std::size_t i = 0; i < terms.size();) {
      std::size_t j = i;
      while (j + 1 < terms.size() && terms[j + 1].column == terms[i].column && terms[j + 1].row == terms[j].row + 1)
        ++j;
      const std::string letters = column_letters(terms[i].column);
      std::string range = sheet + letters + std::to_string(terms[i].row + 1);
      if (j > i) range += ":" + letters + std::to_string(terms[j].row + 1);
      ranges.push_back(std::move(range));
      i = j + 1;
    }
    if (ranges.size() > max_sum_arguments) return std::nullopt;
    text += "SUM(";
    for (std::size_t i = 0; i < ranges.size(); ++i) text += (i > 0 ? "," : "") + ranges[i];
    text += ")";
  } else {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      const bool minus = (negated >> i & 1U) != 0;
      if (minus) text += "-";
      else if (i > 0) text += "+";
      text += sheet + column_letters(terms[i].column) + std::to_string(terms[i].row + 1);
    }
  }
  if (text.size() > max_formula_length) return std::nullopt;
  return text;
}

}  // namespace

std::string cell_on_sheet(const std::string& sheet_name, std::size_t row, std::size_t column) {
  return quoted_sheet(sheet_name) + column_letters(column) + std::to_string(row + 1);
}

std::optional<std::string> recompute_formula(const Mark& mark, const std::string& sheet_name,
                                             const WrittenNumbers& sheet, double computed) {
  if (mark.row < 0 || mark.column < 0 || mark.terms.empty()) return std::nullopt;
  const auto row = static_cast<std::size_t>(mark.row), column = static_cast<std::size_t>(mark.column);
  const std::set<int> rows(mark.terms.begin(), mark.terms.end());

  // First the figures above or below in the total's own column; then, when the
  // total's row is itself a term, the row's other figures too (a total column,
  // a balance moved by the row's debit or credit).
  std::vector<Term> in_column;
  for (int r : rows) {
    if (r < 0 || static_cast<std::size_t>(r) == row) continue;
    if (const WrittenNumber* n = sheet.at(static_cast<std::size_t>(r), column))
      in_column.push_back({static_cast<std::size_t>(r), column, n->value});
  }
  std::vector<std::vector<Term>> candidates{in_column};
  if (rows.contains(mark.row)) {
    std::vector<Term> with_row = in_column;
    for (const auto& [at, n] : sheet.cells) {
      if (at.first == row && at.second != column) with_row.push_back({row, at.second, n.value});
    }
    if (with_row.size() > in_column.size()) candidates.push_back(std::move(with_row));
  }
  for (const std::vector<Term>& terms : candidates) {
    if (const auto negated = signs_for(terms, computed)) return formula_text(sheet_name, terms, *negated);
  }
  return std::nullopt;
}

}  // namespace pallix::engine
