#include "checks/account_columns.h"

#include <algorithm>

#include "checks/balance_label.h"
#include "checks/label_text.h"
#include "checks/phrase_match.h"

namespace pallix::engine {
namespace {

constexpr std::u32string_view kDebit[] = {
    U"debit",     U"debits",     U"débit",       U"débits", U"dr",          U"paid out",
    U"money out", U"withdrawal", U"withdrawals", U"soll",   U"lastschrift", U"lastschriften",
    U"belastung", U"ausgang",    U"ausgänge",    U"af",     U"debet",       U"retrait",
    U"retraits",  U"cargo",      U"cargos",      U"debe",   U"addebito",    U"addebiti",
    U"uscite",    U"dare",       U"débito",      U"saída",  U"saídas",      U"مدين",
    U"חובה",      U"出金",       U"お引出し",    U"支出",
};
constexpr std::u32string_view kCredit[] = {
    U"credit",    U"credits",   U"crédit",   U"crédits",    U"cr",           U"paid in",  U"money in",
    U"deposit",   U"deposits",  U"haben",    U"gutschrift", U"gutschriften", U"eingang",  U"eingänge",
    U"bij",       U"dépôt",     U"dépôts",   U"abono",      U"abonos",       U"haber",    U"avere",
    U"accredito", U"accrediti", U"entrate",  U"crédito",    U"entrada",      U"entradas", U"دائن",
    U"זכות",      U"入金",      U"お預入れ", U"預入",       U"収入",
};
constexpr std::u32string_view kAmount[] = {
    U"amount",  U"betrag", U"umsatz",   U"montant", U"bedrag", U"importe",
    U"importo", U"valor",  U"montante", U"金額",    U"المبلغ", U"סכום",
};

bool is_amount_column(const ColumnInfo& c) { return c.amounts && !c.rate; }

// Right edges of the column's figures in two groups far enough apart to be two
// printed columns; the midpoint between them, or nothing.
std::optional<double> two_edges(const Table& table, const std::vector<RowRole>& roles, size_t c, size_t first_row) {
  std::vector<double> edges;
  for (size_t r = first_row; r < roles.size(); ++r)
    if (roles[r].amounts[c] && !table.rows[r].cells[c].box.empty()) edges.push_back(table.rows[r].cells[c].box.x1);
  if (edges.size() < 3) return std::nullopt;
  std::ranges::sort(edges);
  size_t widest = 0;
  for (size_t i = 1; i < edges.size(); ++i)
    if (edges[i] - edges[i - 1] > edges[widest + 1] - edges[widest]) widest = i - 1;
  const double gap = edges[widest + 1] - edges[widest];
  // Each group right-aligned within a couple of points, the groups a column apart.
  if (gap < 20 || edges[widest] - edges.front() > 3 || edges.back() - edges[widest + 1] > 3) return std::nullopt;
  return (edges[widest] + edges[widest + 1]) / 2;
}

// With silent heads: the last amount column, filled on almost every line, is
// the balance; one column before it is a signed amount, two are the movements
// in and out (which is which, the chain decides).
AccountColumns by_shape(const std::vector<RowRole>& roles, const std::vector<ColumnInfo>& columns) {
  AccountColumns out;
  out.from_heads = false;
  // Not a heading row in the body of this table: that one names its columns.
  std::vector<size_t> amount_columns;
  for (size_t c = 0; c < columns.size(); ++c)
    if (is_amount_column(columns[c])) amount_columns.push_back(c);
  if (amount_columns.size() < 2 || amount_columns.size() > 3) return out;
  const size_t last = amount_columns.back();
  int lines = 0, with_balance = 0;
  for (const auto& role : roles) {
    if (role.kind != RowKind::detail || role.balance != BalanceSide::none) continue;
    ++lines;
    with_balance += role.amounts[last].has_value();
  }
  if (lines < 3 || 10 * with_balance < 9 * lines) return out;
  out.balance = last;
  if (amount_columns.size() == 2) {
    out.signed_amount = amount_columns[0];
  } else {
    out.credit = amount_columns[0];
    out.debit = amount_columns[1];
  }
  return out;
}

// The heads of the amount columns: the header rows' text, or a row of the body
// with no figures that names them ("Date | Description | Credit Debit |
// Balance" under an address block taken into the table).
std::vector<std::u32string> heads_from(const Table& table, const std::vector<ColumnInfo>& columns, size_t row) {
  std::vector<std::u32string> heads(columns.size());
  for (size_t c = 0; c < columns.size(); ++c)
    if (is_amount_column(columns[c]))
      heads[c] = normalise_label(row == 0 ? columns[c].header : table.rows[row - 1].cells[c].text);
  return heads;
}

bool speaks(const std::u32string& head) {
  return contains_any(head, kDebit) || contains_any(head, kCredit) || names_a_balance(head) ||
         contains_any(head, kAmount);
}

AccountColumns from_heads(const Table& table, const std::vector<RowRole>& roles, const std::vector<ColumnInfo>& columns,
                          const std::vector<std::u32string>& heads, size_t first_row) {
  AccountColumns out;
  out.first_row = first_row;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!is_amount_column(columns[c])) continue;
    const std::u32string& head = heads[c];
    const bool debit = contains_any(head, kDebit), credit = contains_any(head, kCredit);
    const bool balance = names_a_balance(head), amount = contains_any(head, kAmount);
    if (balance && !debit && !credit) {
      out.balance = c;  // the last one: the running column
    } else if (debit && !credit && !out.debit) {
      out.debit = c;
    } else if (credit && !debit && !out.credit) {
      out.credit = c;
    } else if (debit && credit && !out.shared) {
      if (const auto split = two_edges(table, roles, c, first_row)) {
        out.shared = c;
        out.split_x = *split;
        out.credit_left = find_any(head, kCredit) < find_any(head, kDebit);
      }
    } else if (amount && !out.signed_amount) {
      out.signed_amount = c;
    }
  }
  // Debit and credit columns settle the movement; an "Amount" beside them is something else.
  if (out.debit || out.credit || out.shared) out.signed_amount.reset();
  return out;
}

}  // namespace

AccountColumns read_account_columns(const Table& table, const std::vector<RowRole>& roles,
                                    const std::vector<ColumnInfo>& columns) {
  // Row 0 stands for the header rows; row r + 1 for body row r printed as heads.
  for (size_t row = 0; row <= roles.size(); ++row) {
    if (row > 0) {
      const RowRole& role = roles[row - 1];
      const bool without_figures = std::ranges::none_of(role.amounts, [](const auto& a) { return a.has_value(); });
      if (role.kind == RowKind::header || !without_figures) continue;
    }
    const auto heads = heads_from(table, columns, row);
    int speaking = 0;
    for (const auto& head : heads) speaking += speaks(head);
    // A body row counts as heads only when it names at least two amount columns.
    if (speaking >= (row == 0 ? 1 : 2)) return from_heads(table, roles, columns, heads, row);
  }
  return by_shape(roles, columns);
}

}  // namespace pallix::engine
