// A name is looked for first above the line in its own table, then in the
// earlier tables, the nearest first: statements number their lines afresh,
// so the closest line bearing a name is the one meant. Columns are paired by
// their heads ("Exercice N" with "Exercice N"); where a head is missing or
// repeated the column stays unchecked, as nothing settles which figure is meant.
#include "checks/formulas_across_tables.h"

#include <algorithm>
#include <optional>

#include "checks/finding.h"
#include "checks/label_text.h"
#include "checks/printed_formula.h"
#include "checks/row_roles.h"

namespace pallix::engine {
namespace {

struct ReadTable {
  std::vector<ColumnInfo> columns;
  std::vector<RowRole> roles;
  std::vector<LabelFormula> labels;
};

ReadTable read_table(const Table& table) {
  ReadTable out;
  CellFigures figures;
  out.columns = read_columns(table, figures);
  out.roles = read_rows(table, out.columns, figures);
  for (const auto& role : out.roles)
    out.labels.push_back(role.kind == RowKind::header ? LabelFormula{} : read_label_formula(role.label));
  return out;
}

struct Place {
  size_t table = 0;
  size_t row = 0;
};

std::optional<Place> named(const std::vector<ReadTable>& read, size_t table, size_t row, const std::string& name) {
  for (size_t r = row; r-- > 0;)
    if (read[table].labels[r].name == name) return Place{table, r};
  for (size_t t = table; t-- > 0;)
    for (size_t r = read[t].labels.size(); r-- > 0;)
      if (read[t].labels[r].name == name) return Place{t, r};
  return std::nullopt;
}

// A column's head; a figures column left without one takes the head of the
// detached signs printed just left of it, which the head was set over.
std::u32string head_of(const std::vector<ColumnInfo>& columns, size_t c) {
  if (columns[c].header.empty() && c > 0 && columns[c - 1].signs_next) return normalise_label(columns[c - 1].header);
  return normalise_label(columns[c].header);
}

bool summable(const ColumnInfo& column) { return column.amounts && !column.rate; }

// The one column of `other` under the same head as column `c` of `own`.
std::optional<size_t> paired_column(const std::vector<ColumnInfo>& own, size_t c,
                                    const std::vector<ColumnInfo>& other) {
  const std::u32string head = head_of(own, c);
  if (head.empty()) return std::nullopt;
  std::optional<size_t> found;
  for (size_t k = 0; k < other.size(); ++k) {
    if (!summable(other[k]) || head_of(other, k) != head) continue;
    if (found) return std::nullopt;
    found = k;
  }
  return found;
}

struct Term {
  Place place;
  int sign = 1;
};

struct Combined {
  Decimal value;
  int printed = 0;
};

std::optional<Combined> combine(const std::vector<ReadTable>& read, size_t table, size_t c,
                                const std::vector<Term>& terms) {
  Combined out;
  for (const Term& term : terms) {
    const ReadTable& at = read[term.place.table];
    std::optional<size_t> column = c;
    if (term.place.table != table) column = paired_column(read[table].columns, c, at.columns);
    if (!column) return std::nullopt;
    const auto& amount = at.roles[term.place.row].amounts[*column];
    if (!amount || amount->percent) return std::nullopt;
    if (!amount->dash) ++out.printed;
    const auto next = term.sign < 0 ? checked_sub(out.value, amount->value) : checked_add(out.value, amount->value);
    if (!next) return std::nullopt;
    out.value = *next;
  }
  return out;
}

bool marked(const TableCheck& check, size_t row) {
  return std::ranges::any_of(check.marks, [&](const Mark& m) { return m.row == static_cast<int>(row); });
}

void check_line(const std::vector<Table>& tables, const std::vector<ReadTable>& read, size_t t, size_t row,
                const std::vector<Term>& terms, RoundingPolicy policy, TableCheck& check) {
  const ReadTable& own = read[t];
  const bool all_added = std::ranges::all_of(terms, [](const Term& x) { return x.sign > 0; });
  std::vector<size_t> rows;
  for (const Term& term : terms) rows.push_back(term.place.row);  // each numbered within its own table
  for (size_t c = 0; c < own.columns.size(); ++c) {
    if (!summable(own.columns[c])) continue;
    const auto& printed = own.roles[row].amounts[c];
    if (!printed || printed->percent || printed->dash) continue;
    const auto combined = combine(read, t, c, terms);
    if (!combined || combined->printed == 0) continue;
    const auto comparison = compare_sum(*printed, combined->value, combined->printed, policy);
    if (!comparison) continue;
    const Finding finding{.kind = all_added ? CheckKind::total_of_subtotals : CheckKind::derived,
                          .row = row,
                          .column = c,
                          .terms = rows,
                          .comparison = *comparison};
    record_finding(check, tables[t], *printed, own.roles[row].label, column_name(own.columns, c), finding);
  }
}

}  // namespace

void check_formulas_across_tables(const std::vector<Table>& tables, const DocumentNotes& notes,
                                  std::vector<TableCheck>& checks) {
  std::vector<ReadTable> read;
  read.reserve(tables.size());
  for (const Table& table : tables) read.push_back(read_table(table));
  for (size_t t = 0; t < tables.size() && t < checks.size(); ++t) {
    const int before = checks[t].checked;
    for (size_t r = 0; r < read[t].labels.size(); ++r) {
      const auto& formula = read[t].labels[r].formula;
      if (formula.empty() || marked(checks[t], r)) continue;
      std::vector<Term> terms;
      bool elsewhere = false;
      for (const auto& term : formula) {
        const auto place = named(read, t, r, term.name);
        if (!place) break;
        elsewhere = elsewhere || place->table != t;
        terms.push_back({*place, term.sign});
      }
      if (terms.size() != formula.size() || !elsewhere) continue;
      check_line(tables, read, t, r, terms, RoundingPolicy{notes.rounded, false}, checks[t]);
    }
    if (checks[t].checked == before) continue;
    widen_over_signs(checks[t], tables[t], read[t].columns);
    settle_verdict(checks[t]);
  }
}

}  // namespace pallix::engine
