#include "batch/statement_figures.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "checks/label_text.h"
#include "checks/phrase_match.h"
#include "checks/table_columns.h"

namespace pallix::engine {
namespace {

// How far above a table its heading may start, in points: a statement's title,
// period and unit sit just over its column heads.
constexpr double kHeadingReach = 150;
// How many lines above a table are read as its heading; more would reach
// running text that may name a statement in passing.
constexpr std::size_t kHeadingLines = 4;

using Phrases = std::span<const std::u32string_view>;

constexpr std::array<std::u32string_view, 13> kIncomeTitles{
    U"income statement",     U"statement of income",           U"statement of profit or loss",
    U"profit and loss account", U"profit and loss statement", U"statement of profit and loss",
    U"statement of operations",       U"statement of earnings",
    U"statement of comprehensive income", U"comprehensive income statement", U"gewinn und verlustrechnung",
    U"gewinn und verlust rechnung", U"compte de résultat"};
constexpr std::array<std::u32string_view, 6> kCashFlowTitles{
    U"cash flow statement", U"statement of cash flows", U"cash flows statement", U"statement of cash flow",
    U"kapitalflussrechnung", U"tableau des flux de trésorerie"};
constexpr std::array<std::u32string_view, 4> kBalanceTitles{U"balance sheet", U"statement of financial position",
                                                            U"bilanz", U"bilan"};
// A heading with one of these is about part of a statement or a shorter period.
constexpr std::array<std::u32string_view, 24> kNotAWholeYear{
    U"note",        U"notes",      U"segment",      U"segments",    U"anhang",      U"six months",
    U"three months", U"nine months", U"months ended", U"weeks ended", U"half-year",  U"half year",
    U"halfyear",    U"quarter",    U"quarterly",    U"interim",     U"q1",          U"q2",
    U"q3",          U"q4",         U"h1",           U"h2",          U"year to date", U"halbjahr"};

struct UnitWords {
  std::string_view unit;
  std::array<std::u32string_view, 6> words;
};
constexpr std::array<UnitWords, 3> kUnits{{
    {"thousand", {U"thousand", U"thousands", U"000", U"teur", U"tsd", U"k"}},
    {"million", {U"million", U"millions", U"mio", U"mn", U"m", U"eur m"}},
    {"billion", {U"billion", U"billions", U"bn", U"mrd", U"milliarden", U"bio"}},
}};

constexpr std::u32string_view kComprehensiveIncome = U"comprehensive income";

bool has_income_lines(const StatementFigures& figures) {
  return std::ranges::any_of(figures.lines, [](const FigureLine& l) { return l.statement == MainStatement::income; });
}

std::optional<MainStatement> statement_named(std::u32string_view heading) {
  if (contains_any(heading, kNotAWholeYear)) return std::nullopt;
  const bool income = contains_any(heading, kIncomeTitles);
  const bool cash = contains_any(heading, kCashFlowTitles);
  const bool balance = contains_any(heading, kBalanceTitles);
  if (income + cash + balance != 1) return std::nullopt;  // none, or two statements in one heading
  return income ? MainStatement::income : cash ? MainStatement::cash_flow : MainStatement::balance_sheet;
}

// The table's title and the nearest lines of text above it, below any table above it on the page.
std::u32string heading_of(const Table& table, const std::vector<Table>& tables, const std::vector<TextLine>& text) {
  double floor = table.box.y0 - kHeadingReach;
  for (const Table& other : tables)
    if (other.page == table.page && other.box.y1 <= table.box.y0) floor = std::max(floor, other.box.y1);
  std::vector<const TextLine*> above;
  for (const TextLine& line : text)
    if (line.page == table.page && line.box.y1 <= table.box.y0 + 1 && line.box.y0 >= floor) above.push_back(&line);
  std::ranges::sort(above, [](const TextLine* a, const TextLine* b) { return a->box.y0 > b->box.y0; });
  if (above.size() > kHeadingLines) above.resize(kHeadingLines);
  std::string joined = table.title;
  for (const TextLine* line : above) joined += " " + line->text;
  return normalise_label(joined);
}

std::string unit_named(std::u32string_view heading) {
  for (const UnitWords& u : kUnits)
    if (contains_any(heading, u.words)) return std::string(u.unit);
  return "";
}

// The one year a column head names ("2024", "31 Dec 2024", "FY 2024"), or
// nothing. A financial year across two calendar years ("2023/24") is neither
// of them: its closing balance sheet is dated in the second.
std::optional<int> year_of_head(std::string_view head) {
  std::set<int> years;
  const auto digit = [&](std::size_t k) { return k < head.size() && head[k] >= '0' && head[k] <= '9'; };
  for (std::size_t i = 0; i + 4 <= head.size(); ++i) {
    if ((i > 0 && digit(i - 1)) || digit(i + 4)) continue;
    if (!digit(i) || !digit(i + 1) || !digit(i + 2) || !digit(i + 3)) continue;
    const std::string_view after = head.substr(i + 4);
    for (std::string_view joiner : {"/", "-", "\u2013"})
      if (after.starts_with(joiner) && digit(i + 4 + joiner.size())) return std::nullopt;
    const int year = std::stoi(std::string(head.substr(i, 4)));
    if (year >= 1900 && year < 2100) years.insert(year);
  }
  if (years.size() != 1) return std::nullopt;
  return *years.begin();
}

std::string label_of(const Row& row, const std::vector<ColumnInfo>& columns, std::size_t first_year_column) {
  std::string label;
  for (std::size_t c = 0; c < first_year_column && c < row.cells.size(); ++c) {
    if (columns[c].amounts || row.cells[c].text.empty()) continue;
    label += (label.empty() ? "" : " ") + row.cells[c].text;
  }
  return label;
}

void read_table_lines(const Table& table, MainStatement statement, const std::string& unit, StatementFigures& out) {
  CellFigures figures;
  const std::vector<ColumnInfo> columns = read_columns(table, figures);
  std::vector<std::pair<std::size_t, int>> year_columns;  // column, year
  std::set<int> years;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c].amounts || contains_any(normalise_label(columns[c].header), kNotAWholeYear)) continue;
    if (const auto year = year_of_head(columns[c].header)) {
      year_columns.emplace_back(c, *year);
      years.insert(*year);
    }
  }
  // Two columns of one year (this year against a restated one, or budget and actual) are not one figure.
  if (year_columns.empty() || years.size() != year_columns.size()) return;
  bool first = true;
  for (std::size_t r = 0; r < table.rows.size() && r < figures.size(); ++r) {
    if (table.rows[r].header) continue;
    FigureLine line{statement, label_of(table.rows[r], columns, year_columns.front().first), {}, false, unit, {}};
    for (const auto& [c, year] : year_columns) {
      const auto& figure = figures[r][c];
      if (money_figure(figure)) line.by_year[year] = {table.rows[r].cells[c].text, figure->value};
    }
    if (line.by_year.empty()) continue;
    line.key = normalise_label(line.label);
    line.first = std::exchange(first, false);
    if (!line.key.empty()) out.lines.push_back(std::move(line));
  }
}

}  // namespace

StatementFigures read_statement_figures(const std::vector<Table>& tables, const std::vector<TextLine>& text) {
  StatementFigures out, comprehensive;
  for (const Table& table : tables) {
    const std::u32string heading = heading_of(table, tables, text);
    const auto statement = statement_named(heading);
    if (!statement) continue;
    std::string heads;
    for (const Row& row : table.rows)
      if (row.header)
        for (const Cell& cell : row.cells) heads += " " + cell.text;
    const bool apart = *statement == MainStatement::income && contains_phrase(heading, kComprehensiveIncome);
    read_table_lines(table, *statement, unit_named(heading + U" " + normalise_label(heads)), apart ? comprehensive : out);
  }
  // A statement of comprehensive income printed beside the income statement
  // starts from the same net income; read as a second income statement it
  // would leave that line in doubt. Printed alone, it is the income statement.
  if (!has_income_lines(out)) std::ranges::move(comprehensive.lines, std::back_inserter(out.lines));
  return out;
}

}  // namespace pallix::engine
