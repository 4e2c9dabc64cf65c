/*
 * Marks the columns where a percent heading stands above the first figure and every figure is
 * bracketed. Each column is scanned from the top on its own: text that is no amount may supply the
 * heading, dashes are passed over, and the first figure that does not qualify ends the scan. A
 * column without figures stays unmarked.
 */
#include "write/bracketed_columns.h"

#include <array>
#include <string>
#include <string_view>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// A heading that announces percentages: "(%)", "Percent", "Anteil in %".
bool names_a_share(std::string_view text) {
  static constexpr std::array<std::string_view, 7> words = {"%",       "percent",     "per cent",  "pct",
                                                            "prozent", "pourcentage", "porcentaje"};
  const std::string low = lowered(text);
  for (std::string_view w : words) {
    if (low.find(w) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<bool> bracketed_share_columns(const Table& table, const SpanGrid& grid) {
  std::vector<bool> bracketed(grid.columns(), false);
  for (std::size_t c = 0; c < grid.columns(); ++c) {
    bool headed = false;
    int figures = 0;
    bool all_bracketed = true;
    for (std::size_t r = 0; r < grid.rows() && all_bracketed; ++r) {
      const PlacedCell* placed = grid.at(r, c);
      // A cell spanning several rows counts once, in the row where it starts.
      if (placed == nullptr || placed->row != r || placed->cell->text.empty()) continue;
      const std::string& text = placed->cell->text;
      // Header rows are not parsed, so a year there is not taken for a figure.
      const auto amount = table.rows[r].header ? std::nullopt : parse_amount(text);
      if (!amount) {
        // Only a heading above the first figure speaks for the column.
        if (figures == 0 && names_a_share(text)) headed = true;
        continue;
      }
      if (amount->dash) continue;
      ++figures;
      // A figure with its own percent sign or currency also rules the column out.
      all_bracketed = amount->parentheses && amount->negative && !amount->percent && amount->currency.empty();
    }
    bracketed[c] = headed && figures > 0 && all_bracketed;
  }
  return bracketed;
}

}  // namespace pallix::engine
