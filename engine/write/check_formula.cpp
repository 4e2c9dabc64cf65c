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
// Figures of a line tried as the two factors of a product, two by two.
constexpr std::size_t max_product_cells = 16;
// A product this close to half a unit of the last printed decimal could round
// either way in a spreadsheet's doubles: no formula is offered for it.
constexpr double half_unit_margin = 1e-6;
// Rates printed as "19" in a "%" column are divided by this.
constexpr double percent = 100;

// The check's own sheet comes last in a formula, after earlier pages' sheets.
constexpr int own_sheet_rank = 1 << 30;

struct Term {
  std::size_t row = 0, column = 0;
  double value = 0;
  const std::string* sheet = nullptr;  // another table's sheet; nothing: the check's own
  int sheet_rank = own_sheet_rank;     // where that sheet's terms stand in the formula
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
// column of one sheet as ranges; otherwise each cell with its sign.
std::optional<std::string> formula_text(const std::string& sheet_name, std::vector<Term> terms, unsigned negated) {
  const auto sheet_of = [&sheet_name](const Term& t) { return quoted_sheet(t.sheet ? *t.sheet : sheet_name); };
  std::string text = "=";
  if (negated == 0) {
    std::ranges::sort(terms, {}, [](const Term& t) { return std::tuple(t.sheet_rank, t.column, t.row); });
    std::vector<std::string> ranges;
    for (std::size_t i = 0; i < terms.size();) {
      std::size_t j = i;
      while (j + 1 < terms.size() && terms[j + 1].sheet_rank == terms[i].sheet_rank &&
             terms[j + 1].column == terms[i].column &&
             terms[j + 1].row == terms[j].row + 1)
        ++j;
      const std::string letters = column_letters(terms[i].column);
      std::string range = sheet_of(terms[i]) + letters + std::to_string(terms[i].row + 1);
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
      text += sheet_of(terms[i]) + column_letters(terms[i].column) + std::to_string(terms[i].row + 1);
    }
  }
  if (text.size() > max_formula_length) return std::nullopt;
  return text;
}

bool near(double a, double b) {
  return std::fabs(a - b) <= relative_noise * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// `value` rounded half away from zero to `decimals`, or nothing when it lies
// too near the half for doubles to settle the direction.
std::optional<double> rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::fabs(value) * scale;
  if (std::fabs(scaled - std::floor(scaled) - 0.5) < half_unit_margin) return std::nullopt;
  return std::copysign(std::floor(scaled + 0.5) / scale, value);
}

// =ROUND('S'!A2*'S'!D2,2), or ='S'!B2*'S'!C2/100 when nothing is rounded away:
// the one product of two figures of the check's rows that gives `computed`.
std::optional<std::string> product_formula(const Mark& mark, const std::string& sheet_name, const WrittenNumbers& sheet,
                                           double computed, int decimals) {
  const auto total_row = static_cast<std::size_t>(mark.row), total_column = static_cast<std::size_t>(mark.column);
  const std::set<int> rows(mark.terms.begin(), mark.terms.end());
  std::vector<Term> figures;
  for (const auto& [at, n] : sheet.cells) {
    if (!rows.contains(static_cast<int>(at.first)) || (at.first == total_row && at.second == total_column)) continue;
    // A whole "1" says nothing of which cell the check multiplied: a line's
    // position number times its price fits as well as its quantity does. A
    // quantity printed "1,00" is no position number.
    const bool whole_one = std::fabs(n.value) == 1.0 && n.number_format.find('.') == std::string::npos;
    if (whole_one || n.value == 0) continue;
    figures.push_back({at.first, at.second, n.value});
  }
  if (figures.size() < 2 || figures.size() > max_product_cells) return std::nullopt;

  std::optional<std::string> found;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    for (std::size_t j = i + 1; j < figures.size(); ++j) {
      for (const double divisor : {1.0, percent}) {
        const double product = figures[i].value * figures[j].value / divisor;
        const auto shown = rounded(product, decimals);
        if (!shown) return std::nullopt;
        if (!near(*shown, computed)) continue;
        if (found) return std::nullopt;  // two products fit: the sheet cannot say which
        const std::string sheet_ref = quoted_sheet(sheet_name);
        std::string factors = sheet_ref + column_letters(figures[i].column) + std::to_string(figures[i].row + 1) + "*" +
                              sheet_ref + column_letters(figures[j].column) + std::to_string(figures[j].row + 1);
        if (divisor != 1.0) factors += "/100";
        found = near(product, computed) ? "=" + factors : "=ROUND(" + factors + "," + std::to_string(decimals) + ")";
      }
    }
  }
  return found;
}

}  // namespace

std::string cell_on_sheet(const std::string& sheet_name, std::size_t row, std::size_t column) {
  return quoted_sheet(sheet_name) + column_letters(column) + std::to_string(row + 1);
}

std::optional<std::string> recompute_formula(const Mark& mark, const std::string& sheet_name,
                                             const WrittenNumbers& sheet, double computed, int computed_decimals,
                                             const std::vector<FigureOnSheet>& elsewhere) {
  if (mark.row < 0 || mark.column < 0 || (mark.terms.empty() && elsewhere.empty())) return std::nullopt;
  if (elsewhere.size() != mark.elsewhere.size()) return std::nullopt;  // a figure is not on its sheet as a number
  const auto row = static_cast<std::size_t>(mark.row), column = static_cast<std::size_t>(mark.column);
  const std::set<int> rows(mark.terms.begin(), mark.terms.end());

  // First the figures above or below in the total's own column; then, when the
  // total's row is itself a term, the row's other figures too (a total column,
  // a balance moved by the row's debit or credit).
  std::vector<Term> in_column;
  std::vector<const std::string*> sheets;  // of the figures elsewhere, in their order
  for (const FigureOnSheet& f : elsewhere) {
    auto known = std::ranges::find_if(sheets, [&f](const std::string* s) { return *s == f.sheet_name; });
    if (known == sheets.end()) known = sheets.insert(sheets.end(), &f.sheet_name);
    in_column.push_back({f.row, f.column, f.value, *known, static_cast<int>(known - sheets.begin())});
  }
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
  const bool line_product = mark.kind == CheckKind::derived || mark.kind == CheckKind::tax;
  if (line_product && computed_decimals >= 0 && rows.contains(mark.row))
    return product_formula(mark, sheet_name, sheet, computed, computed_decimals);
  return std::nullopt;
}

}  // namespace pallix::engine
