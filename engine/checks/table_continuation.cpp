#include "checks/table_continuation.h"

#include <algorithm>
#include <string>

#include "checks/carry_label.h"
#include "checks/label_text.h"
#include "checks/row_roles.h"
#include "checks/table_reading.h"

namespace pallix::engine {
namespace {

using Reading = TableReading;

std::optional<size_t> first_body_row(const Reading& reading) {
  for (size_t r = 0; r < reading.roles.size(); ++r)
    if (reading.roles[r].kind != RowKind::header && reading.roles[r].kind != RowKind::blank) return r;
  return std::nullopt;
}

std::optional<size_t> last_body_row(const Reading& reading) {
  for (size_t r = reading.roles.size(); r-- > 0;)
    if (reading.roles[r].kind != RowKind::header && reading.roles[r].kind != RowKind::blank) return r;
  return std::nullopt;
}

bool has_header(const Table& table) { return !table.rows.empty() && table.rows.front().header; }

std::u32string column_head(const Reading& reading, size_t column) {
  return normalise_label(reading.columns[column].header);
}

// Heads read alike, or one part's heads took in the wrapped first line of its
// body ("Exposition/ secteur" over "Autres activités de services").
bool same_head(const std::u32string& a, const std::u32string& b) {
  const std::u32string& shorter = a.size() <= b.size() ? a : b;
  const std::u32string& longer = a.size() <= b.size() ? b : a;
  if (!longer.starts_with(shorter)) return false;
  return shorter.size() == longer.size() || (!shorter.empty() && longer[shorter.size()] == U' ');
}

// Column x ranges of the body, to line up a part printed without its heads.
std::vector<Box> column_extents(const Table& table) {
  std::vector<Box> extents(static_cast<size_t>(table.columns));
  for (const Row& row : table.rows)
    for (size_t c = 0; c < row.cells.size() && c < extents.size(); ++c)
      extents[c] = extents[c].united(row.cells[c].box);
  return extents;
}

bool same_columns(const Table& a, const Reading& ra, const Table& b, const Reading& rb) {
  if (a.columns != b.columns || a.columns <= 0) return false;
  for (size_t c = 0; c < ra.columns.size(); ++c)
    if (ra.columns[c].amounts != rb.columns[c].amounts) return false;
  if (has_header(b)) {
    if (!has_header(a)) return false;
    for (size_t c = 0; c < ra.columns.size(); ++c)
      if (!same_head(column_head(ra, c), column_head(rb, c))) return false;
    return true;
  }
  // No heads repeated: every column must stand where it stood.
  const auto ea = column_extents(a), eb = column_extents(b);
  for (size_t c = 0; c < ea.size(); ++c) {
    if (ea[c].empty() || eb[c].empty()) continue;
    if (std::min(ea[c].x1, eb[c].x1) <= std::max(ea[c].x0, eb[c].x0)) return false;
  }
  return true;
}

bool says_continued(std::string_view title) {
  const std::u32string text = normalise_label(title);
  for (std::u32string_view word : {U"continued", U"cont", U"contd", U"fortsetzung", U"suite", U"vervolg",
                                   U"continuación", U"continuazione", U"continuação"})
    for (size_t at = text.find(word); at != std::u32string::npos; at = text.find(word, at + 1)) {
      const bool starts = at == 0 || text[at - 1] == U' ';
      const bool ends = at + word.size() == text.size() || text[at + word.size()] == U' ';
      if (starts && ends) return true;
    }
  return false;
}

// The same columns filled and at least one figure the same: a restated row
// (one figure may still be restated wrongly: that is what gets checked).
bool restates(const RowRole& a, const RowRole& b) {
  bool any_equal = false;
  for (size_t c = 0; c < a.amounts.size() && c < b.amounts.size(); ++c) {
    if (a.amounts[c].has_value() != b.amounts[c].has_value()) return false;
    if (a.amounts[c] && !a.amounts[c]->dash && a.amounts[c]->value == b.amounts[c]->value) any_equal = true;
  }
  return any_equal;
}

// The break between two parts, or nothing when `b` does not continue `a`.
std::optional<PageBreak> page_break(const Table& a, const Reading& ra, const Table& b, const Reading& rb) {
  if (b.page != a.page + 1 || !same_columns(a, ra, b, rb)) return std::nullopt;
  if (!a.title.empty() && !b.title.empty() && a.title != b.title && !says_continued(b.title)) return std::nullopt;
  const auto last = last_body_row(ra), first = first_body_row(rb);
  if (!last || !first) return std::nullopt;
  const RowRole &foot = ra.roles[*last], &head = rb.roles[*first];
  const bool foot_carries = reads_as_carry(foot.label);
  const bool head_carries = reads_as_carry(head.label);
  // A total at the foot repeated at the head of the next page ("Sous total"
  // twice, same figures) is carried, whatever the words.
  const bool repeated = foot.kind == RowKind::total && head.kind == RowKind::total &&
                        normalise_label(foot.label) == normalise_label(head.label) && restates(foot, head);
  PageBreak out;
  if (foot_carries || repeated) out.carried = *last;
  if (head_carries || repeated) out.brought = *first;
  if (out.carried || out.brought) return out;
  // A part that closes with its own total is complete, unless it carries it on.
  if (foot.kind == RowKind::total || foot.total.rank != TotalRank::none) return std::nullopt;
  return out;
}

}  // namespace

std::vector<ContinuedTable> continued_tables(const std::vector<Table>& tables) {
  std::vector<Reading> readings;
  readings.reserve(tables.size());
  for (const Table& table : tables) readings.push_back(read_table(table));
  // The last table of a page may go on as the first table of the next.
  auto last_on_page = [&](size_t i) { return i + 1 >= tables.size() || tables[i + 1].page != tables[i].page; };
  std::vector<ContinuedTable> out;
  ContinuedTable current;
  for (size_t i = 0; i < tables.size(); ++i) {
    if (current.parts.empty()) current.parts.push_back(i);
    const size_t next = i + 1;
    std::optional<PageBreak> joined;
    if (next < tables.size() && last_on_page(i))
      joined = page_break(tables[i], readings[i], tables[next], readings[next]);
    if (joined) {
      current.parts.push_back(next);
      current.breaks.push_back(*joined);
      continue;
    }
    if (current.parts.size() > 1) out.push_back(std::move(current));
    current = {};
  }
  return out;
}

}  // namespace pallix::engine
