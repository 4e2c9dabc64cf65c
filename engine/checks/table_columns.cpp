#include "checks/table_columns.h"

#include <algorithm>

#include "checks/label_text.h"
#include "checks/share_column.h"
#include "checks/sign_placement.h"

namespace pallix::engine {
namespace {

const Cell* cell_at(const Table& table, size_t row, int col) {
  const auto& cells = table.rows[row].cells;
  if (col < 0 || static_cast<size_t>(col) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(col)];
}

// A covered header cell shows the text of the span that covers it.
std::string header_text(const Table& table, size_t row, int col) {
  const Cell* cell = cell_at(table, row, col);
  if (cell == nullptr) return {};
  if (!cell->covered) return cell->text;
  for (int left = col - 1; left >= 0; --left) {
    const Cell* anchor = cell_at(table, row, left);
    if (anchor == nullptr) break;
    if (!anchor->covered) return left + anchor->col_span > col ? anchor->text : std::string();
  }
  for (size_t up = row; up-- > 0;) {
    const Cell* anchor = cell_at(table, up, col);
    if (anchor == nullptr) break;
    if (!anchor->covered)
      return static_cast<int>(up) + anchor->row_span > static_cast<int>(row) ? anchor->text : std::string();
  }
  return {};
}

bool says_rate(const std::string& header) {
  if (header.find('%') != std::string::npos || header.find("\u2030") != std::string::npos) return true;
  static constexpr std::u32string_view kRateWords[] = {
      U"percent",    U"percentage", U"pct",    U"rate",         U"ratio",      U"average", U"avg",
      U"mean",       U"median",     U"per",    U"share",        U"proportion", U"yield",   U"growth",
      U"index",      U"prozent",    U"anteil", U"durchschnitt", U"taux",       U"moyenne", U"pourcentage",
      U"porcentaje", U"promedio",   U"tasa",   U"比率",         U"率",         U"平均"};
  const std::u32string words = U" " + normalise_label(header) + U" ";
  for (auto w : kRateWords) {
    const bool cjk = w.front() >= 0x3040;
    if (cjk ? words.find(w) != std::u32string::npos
            : words.find(U" " + std::u32string(w) + U" ") != std::u32string::npos)
      return true;
  }
  return false;
}

// Neighbouring columns whose figures add up to 100 on every row are the shares
// of a whole, printed without % signs ("Illiterate 33.2, Read & write 1.0, ...
// College 8.5"): a total row holds their weighted shares, never their sum.
void mark_shares(const Table& table, const CellFigures& figures, std::vector<ColumnInfo>& columns) {
  const size_t n = columns.size();
  const auto summable = [&](size_t c) { return columns[c].amounts && !columns[c].rate; };
  const Decimal hundred{100, 0};
  // Per row, the running sum of the run a..b so far and its coarsest precision;
  // nothing once a cell of the run is missing.
  struct Running {
    std::optional<Decimal> sum;
    int decimals = max_decimal_scale;
  };
  std::vector<Running> rows(table.rows.size());
  for (size_t a = 0; a < n; ++a) {
    if (!summable(a)) continue;
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& amount = figures[r][a];
      const bool usable = !table.rows[r].header && amount && !amount->dash && !amount->percent;
      rows[r] = usable ? Running{amount->value, amount->decimals} : Running{};
    }
    for (size_t b = a + 1; b < n && summable(b); ++b) {
      int adding_to_100 = 0;
      bool holds = true, past_100 = false;
      for (size_t r = 0; r < rows.size() && !past_100; ++r) {
        Running& run = rows[r];
        if (!run.sum) continue;
        const auto& amount = figures[r][b];
        if (!amount || amount->dash || amount->percent) {
          run.sum.reset();
          continue;
        }
        run.sum = checked_add(*run.sum, amount->value);
        run.decimals = std::min(run.decimals, amount->decimals);
        if (!run.sum) continue;
        // Each share is rounded on its own: half a unit of the coarsest for each.
        const auto tolerance = checked_mul(Decimal{5, run.decimals + 1}, static_cast<long long>(b - a + 1));
        const auto low = tolerance ? checked_sub(hundred, *tolerance) : std::nullopt;
        const auto high = tolerance ? checked_add(hundred, *tolerance) : std::nullopt;
        if (!low || !high) {
          run.sum.reset();
          continue;
        }
        // Shares are never negative, so a row past 100 stays past it: no wider run can hold.
        past_100 = *run.sum > *high || amount->negative;
        if (*run.sum < *low) holds = false;
        else ++adding_to_100;
      }
      if (past_100) break;
      if (holds && adding_to_100 >= 3) {
        for (size_t c = a; c <= b; ++c) columns[c].rate = true;
        break;
      }
    }
  }
}

bool lone_minus(std::string_view text) { return text == "-" || text == "\u2212" || text == "\u2013"; }

// A sign column and its figures share their heading: one of them has none (a
// centred heading lands on either), or the sign's is the part that spans both
// ("Cost" over "Cost | Cost Change").
bool heading_covers(const std::string& sign, const std::string& figures) {
  if (sign.empty() || figures.empty() || sign == figures) return true;
  return figures.size() > sign.size() && figures.starts_with(sign) && figures[sign.size()] == ' ';
}

// A minus printed apart from its figure ("-    15 996 742") can land in a column
// of its own just left of the amounts: one holding nothing but lone minus signs,
// each beside a plain figure. Anywhere else a lone dash stays a nil.
bool holds_detached_signs(const Table& table, const CellFigures& figures, const std::vector<ColumnInfo>& columns,
                          size_t column) {
  const size_t next = column + 1;
  if (next >= columns.size() || columns[column].amounts || !columns[next].amounts || columns[next].rate) return false;
  if (!heading_covers(columns[column].header, columns[next].header) && !signs_hug_figures(table, column)) return false;
  bool any = false;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    if (row.header || column >= row.cells.size() || row.cells[column].text.empty()) continue;
    if (!lone_minus(row.cells[column].text)) return false;
    const auto& figure = figures[r][next];
    if (!figure || figure->dash || figure->negative || figure->percent) return false;
    any = true;
  }
  return any;
}

void apply_detached_signs(const Table& table, CellFigures& figures, std::vector<ColumnInfo>& columns) {
  for (size_t c = 0; c + 1 < columns.size(); ++c) {
    if (!holds_detached_signs(table, figures, columns, c)) continue;
    columns[c].signs_next = true;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      const Row& row = table.rows[r];
      if (row.header || c >= row.cells.size() || row.cells[c].text.empty()) continue;
      auto& figure = figures[r][c + 1];
      const auto negated = checked_negate(figure->value);
      if (!negated) {
        figure.reset();
        continue;
      }
      figure->value = *negated;
      figure->negative = true;
    }
  }
}

}  // namespace

std::optional<Amount> cell_amount(std::string_view text, DecimalMark mark) {
  if (auto amount = parse_amount(text, mark)) return amount;
  // "63 (18.5%)": a count followed by its share in parentheses.
  const size_t open = text.rfind('(');
  if (open == std::string_view::npos || open == 0 || text.back() != ')') return std::nullopt;
  const auto share = parse_amount(text.substr(open), mark);
  if (!share || !share->percent) return std::nullopt;
  auto count = parse_amount(text.substr(0, open), mark);
  if (!count || count->percent || count->negative) return std::nullopt;
  return count;
}

std::vector<ColumnInfo> read_columns(const Table& table, CellFigures& figures) {
  const size_t width = static_cast<size_t>(std::max(table.columns, 0));
  std::vector<ColumnInfo> columns(width);
  figures.assign(table.rows.size(), std::vector<std::optional<Amount>>(width));
  bool any_filled_before = false;  // a column left of this one holds body text
  for (size_t c = 0; c < width; ++c) {
    ColumnInfo& info = columns[c];
    DecimalMarkEvidence evidence;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      const Cell* cell = cell_at(table, r, static_cast<int>(c));
      if (cell == nullptr) continue;
      if (table.rows[r].header) {
        const std::string text = header_text(table, r, static_cast<int>(c));
        if (!text.empty()) info.header += (info.header.empty() ? "" : " ") + text;
      } else {
        evidence.add(cell->text);
      }
    }
    info.mark = evidence.decide();

    int filled = 0, amounts = 0, numbers = 0, years = 0, percents = 0;
    bool counting = true;  // 0, 1, 2, 3 ... or 1, 2, 3 ...: numbers that label rows
    std::optional<Decimal> last;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      const Row& row = table.rows[r];
      if (row.header || c >= row.cells.size()) continue;
      const std::string& text = row.cells[c].text;
      if (text.empty()) continue;
      ++filled;
      auto& amount = figures[r][c];
      amount = cell_amount(text, info.mark);
      if (!amount) continue;
      ++amounts;
      if (amount->dash) continue;
      ++numbers;
      if (amount->percent) ++percents;
      // Each number one more than the one before, from 0 or 1.
      const auto next = last ? checked_add(*last, Decimal{1, 0}) : std::nullopt;
      const bool in_step =
          last ? next && amount->value == *next : amount->value == Decimal{0, 0} || amount->value == Decimal{1, 0};
      counting = counting && in_step && amount->decimals == 0 && !amount->negative;
      last = amount->value;
      if (reads_as_year(text)) ++years;
    }
    // A column of years ("2005", "2006", ... "Total") labels its rows, and so
    // does a first column of counting numbers ("0", "1", "2", "3" correct answers).
    const bool first_filled = !any_filled_before;
    any_filled_before = any_filled_before || filled > 0;
    const bool labels_rows = (years == numbers && numbers >= 2) || (first_filled && counting && numbers >= 3);
    info.amounts = numbers > 0 && 2 * amounts >= filled && !labels_rows;
    // Shares of one whole printed without % signs add up like the amounts they come from.
    const bool summable_shares =
        percents == 0 && (says_share_of_whole(info.header) || names_share_capital(info.header));
    info.rate = (says_rate(info.header) && !summable_shares) || (numbers > 0 && 2 * percents >= numbers);
    if (!info.amounts)
      for (auto& row : figures) row[c].reset();
  }
  apply_detached_signs(table, figures, columns);
  mark_shares(table, figures, columns);
  return columns;
}

std::string column_name(const std::vector<ColumnInfo>& columns, size_t column) {
  return columns[column].header.empty() ? "column " + std::to_string(column + 1) : columns[column].header;
}

}  // namespace pallix::engine
