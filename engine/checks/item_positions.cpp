// A position number is a short run of digits, nothing else: a GTIN, a date
// or an article number in the first column opens no item.
#include "checks/item_positions.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "checks/derived_figure.h"
#include "checks/invoice_words.h"
#include "checks/label_text.h"
#include "checks/total_label.h"

namespace pallix::engine {
namespace {

constexpr size_t kMaxPositionDigits = 4;

bool heads_positions(const std::string& header) {
  static constexpr std::u32string_view kPosition[] = {U"pos",   U"position", U"pos nr", U"posnr", U"nr",    U"no",
                                                      U"n°",    U"#",        U"lfd nr", U"zeile", U"ligne", U"line",
                                                      U"regel", U"línea",    U"linea",  U"riga",  U"linha", U"item no"};
  const std::u32string words = normalise_label(header);
  if (header.find('#') != std::string::npos && words.empty()) return true;
  // The head may run on into the next column's words ("Pos Art-Nr").
  const auto first_space = words.find(U' ');
  const std::u32string_view first = std::u32string_view(words).substr(0, first_space);
  for (auto phrase : kPosition)
    if (first == phrase || words == phrase) return true;
  return false;
}

bool is_position(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  if (text.empty() || text.size() > kMaxPositionDigits) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return text.find_first_not_of('0') != std::string_view::npos;
}

}  // namespace

bool closes_items(const std::string& label) {
  return read_invoice_line(label) != InvoiceLine::none || read_total_label(label).rank != TotalRank::none;
}

bool closes_items_at(const Row& row, const std::vector<std::optional<Amount>>& figures) {
  // An item of its own, whatever its words ("Pfand", "Versand").
  if (!row.cells.empty() && is_position(row.cells.front().text)) return false;
  // A note under an item naming a gross price or a discount in its words
  // ("Bruttopreis : 4,00") prints no figure of its own: it closes nothing.
  const bool figured = std::ranges::any_of(figures, [](const auto& f) { return f.has_value(); });
  return figured && closes_items(row_label(row, figures));
}

std::optional<std::vector<ItemSpan>> item_spans(const Table& table, const std::vector<ColumnInfo>& columns,
                                                const CellFigures& figures, size_t first_body_row) {
  if (columns.empty() || !heads_positions(columns.front().header)) return std::nullopt;
  std::vector<ItemSpan> spans;
  for (size_t r = first_body_row; r < table.rows.size(); ++r) {
    const Row& row = table.rows[r];
    if (row.header || row.cells.empty()) continue;
    if (closes_items_at(row, figures[r])) break;
    if (is_position(row.cells.front().text)) spans.push_back({r, r + 1});
    else if (!spans.empty()) spans.back().end = r + 1;
  }
  if (spans.empty()) return std::nullopt;
  return spans;
}

}  // namespace pallix::engine
