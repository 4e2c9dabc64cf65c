// The parts of a total column are the amount columns between it and the text
// to its left (or the total column before it, which then stands for its own
// parts: "Total attributable to owners" beside "Non-controlling interests").
// Counts ("Number of shares") are attributes, not parts; a rate or a text
// column among the parts leaves the column alone.
//
// A head that says total ("Total", "Total equity", "Gesamt") is taken at its
// word once one row adds up over two or more parts and the rows that do not
// are few; then every row is checked.
// A column whose head does not say so is taken as a total only when every row
// adds up, and over two parts on two rows at least: it is then never the one
// reporting a mismatch.
#include "checks/total_column.h"

#include <optional>

#include "checks/finding.h"
#include "checks/label_text.h"
#include "checks/phrase_match.h"
#include "checks/total_label.h"

namespace pallix::engine {
namespace {

bool says_count(const std::string& header) {
  static constexpr std::u32string_view kCountWords[] = {
      U"number",    U"count",  U"quantity", U"qty",    U"nombre", U"quantité", U"anzahl",    U"stück",
      U"stückzahl", U"aantal", U"cantidad", U"número", U"numero", U"quantità", U"quantidade"};
  return contains_any(normalise_label(header), kCountWords);
}

// A price per unit beside a quantity makes a product, never a part of a sum.
bool says_unit_price(const std::string& header) {
  static constexpr std::u32string_view kPriceWords[] = {U"price",    U"unit",  U"each",        U"prix",
                                                        U"unitaire", U"preis", U"einzelpreis", U"prezzo",
                                                        U"precio",   U"preço", U"prijs",       U"stuksprijs"};
  return contains_any(normalise_label(header), kPriceWords);
}

bool says_total(const std::string& header) { return read_total_label(header).rank != TotalRank::none; }

// A column left empty but for dashes: a part with nothing in it this time.
bool blank_column(const Table& table, size_t c) {
  for (const Row& row : table.rows) {
    if (row.header || c >= row.cells.size()) continue;
    const std::string& text = row.cells[c].text;
    if (!text.empty() && text != "-" && text != "\u2013" && text != "\u2014") return false;
  }
  return true;
}

// The columns column `t` adds; nothing when they are unclear.
std::optional<std::vector<size_t>> parts_of(size_t t, const Table& table, const std::vector<ColumnInfo>& columns) {
  std::vector<size_t> parts;
  for (size_t c = t; c-- > 0;) {
    const ColumnInfo& column = columns[c];
    if (column.signs_next || blank_column(table, c)) continue;
    if (!column.amounts) break;
    if (column.rate || says_unit_price(column.header)) return std::nullopt;
    if (says_count(column.header)) continue;
    parts.push_back(c);
    if (says_total(column.header)) break;
  }
  if (parts.size() < 2) return std::nullopt;
  return parts;
}

struct RowSum {
  size_t row = 0;
  int terms = 0;
  SumComparison comparison;
};

std::vector<RowSum> cross_foot(size_t t, const std::vector<size_t>& parts, const std::vector<RowRole>& roles,
                               RoundingPolicy policy) {
  std::vector<RowSum> sums;
  for (size_t r = 0; r < roles.size(); ++r) {
    const RowRole& role = roles[r];
    if (role.kind != RowKind::detail && role.kind != RowKind::total) continue;
    if (!money_figure(role.amounts[t])) continue;
    std::optional<Decimal> sum = Decimal{};
    int terms = 0;
    bool readable = true;
    for (size_t c : parts) {
      const auto& a = role.amounts[c];
      if (!a || a->dash) continue;
      if (a->percent) readable = false;
      if (!(a->value == Decimal{})) ++terms;
      if (sum) sum = checked_add(*sum, a->value);
    }
    if (!readable || !sum || terms == 0) continue;
    if (const auto comparison = compare_sum(*role.amounts[t], *sum, terms, policy))
      sums.push_back({r, terms, *comparison});
  }
  return sums;
}

// Exactly, or within rounding the document declares.
bool adds_up(const RowSum& s) {
  return s.comparison.outcome == SumOutcome::tie || s.comparison.outcome == SumOutcome::rounded_tie;
}

// Under a head that says total, a row or two that do not add up are findings;
// many mean the columns were not read as the print means them (figures of a
// scan misread, parts that are not all printed): nothing is said about them.
bool trusted(const std::vector<RowSum>& sums, bool headed_total) {
  int spanning = 0, holding = 0, breaking = 0;
  for (const RowSum& s : sums) {
    if (!adds_up(s)) {
      if (!headed_total) return false;
      ++breaking;
      continue;
    }
    ++holding;
    if (s.terms >= 2) ++spanning;
  }
  return spanning >= (headed_total ? 1 : 2) && 2 * breaking <= holding;
}

}  // namespace

void check_total_columns(TableCheck& check, const Table& table, const std::vector<RowRole>& roles,
                         const std::vector<ColumnInfo>& columns, RoundingPolicy policy) {
  for (size_t t = 0; t < columns.size(); ++t) {
    if (!columns[t].amounts || columns[t].rate || says_count(columns[t].header)) continue;
    const auto parts = parts_of(t, table, columns);
    if (!parts) continue;
    const auto sums = cross_foot(t, *parts, roles, policy);
    if (!trusted(sums, says_total(columns[t].header))) continue;
    for (const RowSum& s : sums) {
      const RowRole& role = roles[s.row];
      Finding finding{.kind = CheckKind::sum, .row = s.row, .column = t, .terms = {s.row}, .comparison = s.comparison};
      record_finding(check, table, *role.amounts[t], role.label, column_name(columns, t), finding);
    }
  }
}

}  // namespace pallix::engine
