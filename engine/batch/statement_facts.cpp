#include "batch/statement_facts.h"

namespace pallix::engine {
namespace {

constexpr int kHeadingPages = 2;

// The first pages' text, and their table rows as lines (a heading may be laid out as a table).
std::vector<std::string> heading_lines(const std::vector<Table>& tables, const std::vector<TextLine>& text) {
  std::vector<std::string> lines;
  for (const TextLine& line : text)
    if (line.page <= kHeadingPages) lines.push_back(line.text);
  for (const Table& t : tables) {
    if (t.page > kHeadingPages) continue;
    if (!t.title.empty()) lines.push_back(t.title);
    for (const Row& row : t.rows) {
      std::string joined;
      for (const Cell& cell : row.cells)
        if (!cell.text.empty()) joined += (joined.empty() ? "" : " ") + cell.text;
      lines.push_back(joined);
    }
  }
  return lines;
}

}  // namespace

StatementFacts read_statement_facts(const std::vector<Table>& tables, const std::vector<TextLine>& text) {
  const auto lines = heading_lines(tables, text);
  StatementFacts facts{read_statement_account(lines), read_statement_period(lines), read_statement_number(lines), {}, {}};
  // Only a statement that can be placed in a row is set against another, so a
  // long document that heads itself with neither is spared reading its tables again.
  if (facts.period || facts.number) facts.balances = read_statement_balances(tables, text);
  facts.figures = read_statement_figures(tables, text);
  return facts;
}

}  // namespace pallix::engine
