#include "checks/operator_outline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "checks/finding.h"
#include "checks/line_label.h"

namespace pallix::engine {
namespace {

enum class Operator { none, plus, minus, either, equals };

Operator operator_of(std::string_view text) {
  if (text == "+") return Operator::plus;
  if (text == "-" || text == "\u2212" || text == "\u2013") return Operator::minus;
  if (text == "+/-" || text == "+/\u2212" || text == "-/+" || text == "\u00b1") return Operator::either;
  if (text == "=") return Operator::equals;
  return Operator::none;
}

// The column left of every amount that holds nothing but operators, among them
// one that adds ("+", "+/-"): a column of lone "-" alone may be nils or signs.
std::optional<size_t> operator_column(const Table& table, const std::vector<ColumnInfo>& columns) {
  const auto first_amounts =
      std::find_if(columns.begin(), columns.end(), [](const ColumnInfo& c) { return c.amounts; });
  const size_t end = static_cast<size_t>(first_amounts - columns.begin());
  for (size_t c = 0; c < end; ++c) {
    int operators = 0;
    bool adds = false, only_operators = true;
    for (const Row& row : table.rows) {
      if (row.header || row.cells[c].text.empty()) continue;
      const Operator op = operator_of(row.cells[c].text);
      only_operators = only_operators && op != Operator::none;
      adds = adds || op == Operator::plus || op == Operator::either;
      ++operators;
    }
    if (only_operators && adds && operators >= 3) return c;
  }
  return std::nullopt;
}

bool is_figure_column(const ColumnInfo& column) { return column.amounts && !column.rate; }

struct Line {
  size_t row = 0;
  Operator op = Operator::none;
  bool group = false;  // set in bold: adds the plain lines under it
};

// Lines are the rows with an operator or a figure; a row of words alone is a
// fragment of a label wrapped around its figures' line.
std::vector<Line> read_lines(const Table& table, const std::vector<ColumnInfo>& columns, const CellFigures& figures,
                             size_t op_column) {
  std::vector<Line> lines;
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    if (row.header) continue;
    const Operator op = operator_of(row.cells[op_column].text);
    int figure_cells = 0, bold_cells = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (!is_figure_column(columns[c]) || !figures[r][c]) continue;
      ++figure_cells;
      bold_cells += row.cells[c].bold;
    }
    if (op == Operator::none && figure_cells == 0) continue;
    const bool group = op != Operator::equals && figure_cells > 0 && (row.bold || bold_cells == figure_cells);
    lines.push_back({r, op, group});
  }
  return lines;
}

// Figures print their own signs unless every "-" line prints only positive
// ones: then the operator carries the sign.
bool operators_sign(const std::vector<Line>& lines, const std::vector<ColumnInfo>& columns,
                    const CellFigures& figures) {
  bool any_minus = false;
  for (const Line& line : lines) {
    if (line.op != Operator::minus) continue;
    for (size_t c = 0; c < columns.size(); ++c) {
      const auto& figure = figures[line.row][c];
      if (!is_figure_column(columns[c]) || !figure || figure->dash || figure->value == Decimal{}) continue;
      if (figure->negative) return false;
      any_minus = true;
    }
  }
  return any_minus;
}

struct Outline {
  const Table& table;
  const std::vector<ColumnInfo>& columns;
  const CellFigures& figures;
  bool by_operator = false;
};

// The lines' labels start at one indent: a deeper one would be a level of its
// own, added into the lines above it, and adding both would count it twice.
bool one_level(const Table& table, const std::vector<Line>& lines, size_t op_column) {
  const auto label_of = [&](size_t row) -> const Cell* {
    const auto& cells = table.rows[row].cells;
    for (size_t c = 0; c < op_column; ++c)
      if (!cells[c].text.empty() && !cells[c].box.empty()) return &cells[c];
    return nullptr;
  };
  std::optional<double> indent;
  for (const Line& line : lines) {
    // A line of figures alone: its label wraps around it, from the line above.
    const Cell* label = label_of(line.row);
    if (label == nullptr && line.row > 0 && !table.rows[line.row - 1].header) label = label_of(line.row - 1);
    if (label == nullptr) continue;
    if (indent && std::abs(label->box.x0 - *indent) > 2) return false;
    indent = label->box.x0;
  }
  return true;
}

// Adds the lines' figures in one column into the total line's; nothing where a
// line leaves the column blank or prints words there, or fewer than two
// figures are added: the outline does not settle the sum then.
void check_sum(TableCheck& check, const Outline& o, const Line& total, const std::vector<Line>& parts, size_t column,
               CheckKind kind, RoundingPolicy policy) {
  const auto& printed = o.figures[total.row][column];
  if (!printed || printed->dash || printed->percent || parts.empty()) return;
  Decimal sum{};
  int terms = 0;
  std::vector<size_t> rows;
  for (const Line& part : parts) {
    const auto& figure = o.figures[part.row][column];
    // A line with no operator in an outline that prints them ("dont ...", "of
    // which ...") may be a detail of the line above rather than a part.
    if (!figure || figure->percent || part.op == Operator::none) return;
    rows.push_back(part.row);
    if (figure->dash) continue;
    Decimal value = figure->value;
    if (o.by_operator && part.op == Operator::minus && !figure->negative) {
      const auto negated = checked_negate(value);
      if (!negated) return;
      value = *negated;
    }
    const auto next = checked_add(sum, value);
    if (!next) return;
    sum = *next;
    ++terms;
  }
  if (terms < 2) return;
  const auto comparison = compare_sum(*printed, sum, terms, policy);
  if (!comparison) return;
  const Finding finding{.kind = kind, .row = total.row, .column = column, .terms = rows, .comparison = *comparison};
  record_finding(check, o.table, *printed, line_label(o.table, o.figures, total.row), column_name(o.columns, column),
                 finding);
}

}  // namespace

void check_operator_outline(TableCheck& check, const Table& table, const std::vector<ColumnInfo>& columns,
                            const CellFigures& figures, RoundingPolicy policy) {
  const auto op_column = operator_column(table, columns);
  if (!op_column) return;
  const auto lines = read_lines(table, columns, figures, *op_column);
  const Outline outline{table, columns, figures, operators_sign(lines, columns, figures)};

  // Each bold line and the plain lines under it, up to the next bold or "=" line.
  std::vector<Line> groups;
  bool plain_before_groups = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].op == Operator::equals) break;
    if (!lines[i].group) {
      plain_before_groups = plain_before_groups || groups.empty();
      continue;
    }
    groups.push_back(lines[i]);
    std::vector<Line> parts;
    for (size_t j = i + 1; j < lines.size() && !lines[j].group && lines[j].op != Operator::equals; ++j)
      parts.push_back(lines[j]);
    if (!one_level(table, parts, *op_column)) continue;
    for (size_t c = 0; c < columns.size(); ++c)
      if (is_figure_column(columns[c])) check_sum(check, outline, lines[i], parts, c, CheckKind::sum, policy);
  }

  // The "=" line adds the bold lines; with none set in bold, every line above it.
  const auto equals =
      std::find_if(lines.begin(), lines.end(), [](const Line& line) { return line.op == Operator::equals; });
  if (equals == lines.end() || (!groups.empty() && plain_before_groups)) return;
  const std::vector<Line> addends = groups.empty() ? std::vector<Line>(lines.begin(), equals) : groups;
  const CheckKind kind = groups.empty() ? CheckKind::sum : CheckKind::total_of_subtotals;
  if (!one_level(table, addends, *op_column)) return;
  for (size_t c = 0; c < columns.size(); ++c)
    if (is_figure_column(columns[c])) check_sum(check, outline, *equals, addends, c, kind, policy);
}

}  // namespace pallix::engine
