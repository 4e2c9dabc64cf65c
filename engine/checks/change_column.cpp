/*
 * Checks columns that state the change between two periods: each printed change is compared with
 * the later period's figure less the earlier one's on the same row. The first word of a head marks
 * a change column, compared_columns picks two amount columns to its left, and period_of reads
 * their heads to tell which is later. When the heads do not settle that order, the column is left
 * unchecked, since the wrong order would flip the sign of every expected change.
 */
#include "checks/change_column.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "checks/finding.h"
#include "checks/label_text.h"
#include "checks/line_label.h"

namespace pallix::engine {
namespace {

constexpr std::array<std::u32string_view, 15> kChangeWords = {
    U"variation", U"variations", U"change",     U"changes",  U"veränderung", U"änderung", U"differenz", U"écart",
    U"ecart",     U"variación",  U"variazione", U"variação", U"verschil",    U"mutatie",  U"difference"};

// Only the first word counts, so "variation 2024" qualifies and "net change" does not. For a head
// of one word, find returns npos and substr takes it whole.
bool heads_change(const std::string& header) {
  const std::u32string words = normalise_label(header);
  const std::u32string first = words.substr(0, words.find(U' '));
  for (auto word : kChangeWords)
    if (first == word) return true;
  return false;
}

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

enum class PeriodForm { year, relative };

// A larger order is a later period: 2024 is above 2023, and N (0) is above N-1 (-1). Orders can be
// compared only within one form.
struct Period {
  PeriodForm form;
  int order;  // the year, or -k for "N-k"
};

// The period a head names: its last year ("Exercice 2024"), or "N", "N-1".
std::optional<Period> period_of(std::string_view head) {
  std::optional<Period> found;
  for (size_t i = 0; i < head.size(); ++i) {
    const bool starts_word = i == 0 || (!is_letter(head[i - 1]) && !is_digit(head[i - 1]));
    if (!starts_word) continue;
    size_t end = i;
    while (end < head.size() && is_digit(head[end])) ++end;
    // A year is a run of exactly four digits with no letter right after it. A later match replaces
    // an earlier one, so "2023/2024" ends as 2024.
    if (end - i == 4 && (end == head.size() || !is_letter(head[end]))) {
      const int year = std::stoi(std::string(head.substr(i, 4)));
      if (year >= 1900 && year <= 2100) found = Period{PeriodForm::year, year};
      continue;
    }
    const bool ends_word = i + 1 == head.size() || head[i + 1] == ' ' || head[i + 1] == '-';
    if ((head[i] != 'N' && head[i] != 'n') || !ends_word) continue;
    // Spaces around the hyphen are allowed: "N-1" and "N - 1" both give order -1, while a plain
    // "N" leaves `back` at 0.
    size_t j = i + 1;
    while (j < head.size() && head[j] == ' ') ++j;
    int back = 0;
    if (j < head.size() && head[j] == '-') {
      ++j;
      while (j < head.size() && head[j] == ' ') ++j;
      if (j < head.size() && is_digit(head[j])) back = head[j] - '0';
    }
    found = Period{PeriodForm::relative, -back};
  }
  return found;
}

// The two nearest summable columns left of the change column, later period first.
std::optional<std::array<size_t, 2>> compared_columns(const std::vector<ColumnInfo>& columns, size_t change) {
  std::vector<size_t> found;
  // The test comes before the decrement, so the walk starts just left of the change column and
  // ends after column 0. The nearer column lands in found[0], the farther one in found[1].
  for (size_t c = change; c-- > 0 && found.size() < 2;)
    if (columns[c].amounts && !columns[c].rate) found.push_back(c);
  if (found.size() < 2) return std::nullopt;
  const auto left = period_of(columns[found[1]].header), right = period_of(columns[found[0]].header);
  if (!left || !right || left->form != right->form || left->order == right->order) return std::nullopt;
  // Heads "2024", "2023", "Change" return the left column first; "2023", "2024", "Change" return
  // the right one first. The caller can then always subtract the second from the first.
  if (left->order > right->order) return std::array<size_t, 2>{found[1], found[0]};
  return std::array<size_t, 2>{found[0], found[1]};
}

}  // namespace

void check_change_column(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                         const CellFigures& figures, RoundingPolicy policy) {
  for (size_t v = 0; v < columns.size(); ++v) {
    if (!columns[v].amounts || columns[v].rate || !heads_change(columns[v].header)) continue;
    const auto pair = compared_columns(columns, v);
    if (!pair) continue;
    const auto [later, earlier] = *pair;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      const auto &printed = figures[r][v], &now = figures[r][later], &before = figures[r][earlier];
      if (table.rows[r].header || !printed || printed->dash || printed->percent) continue;
      // A dash on one side still counts as a figure, but two dashes leave no change to check.
      if (!now || !before || now->percent || before->percent || (now->dash && before->dash)) continue;
      const auto change = checked_sub(now->value, before->value);
      if (!change) continue;
      // Changes are worked out before rounding, as totals are: the same tolerance.
      const auto comparison = compare_sum(*printed, *change, 2, policy);
      if (!comparison) continue;
      // Both compared figures stand on the printed figure's own row, so that row is the only term.
      const Finding finding{.kind = CheckKind::derived, .row = r, .column = v, .terms = {r}, .comparison = *comparison};
      record_finding(check, table, *printed, line_label(table, figures, r), column_name(columns, v), finding);
    }
  }
}

}  // namespace pallix::engine
