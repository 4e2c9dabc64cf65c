/*
 * Decides from the spelling of its words whether a row holds amounts behind a label. Each word is
 * tested alone, the findings are pooled per cell, and one filled cell without an amount rejects
 * the row.
 */
#include "layout/money_row.h"

#include <string_view>

namespace pallix::engine {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_currency(std::string_view text) {
  for (std::string_view sign : {"€", "$", "£", "¥", "₹", "CHF", "EUR", "USD", "GBP"})
    if (text.find(sign) != std::string_view::npos) return true;
  return false;
}

// Digits parted by "." or "," into groups ("29.850", "85,29", "1,234.50"),
// but not a date: two short groups before the last ("31.12.2024").
bool separated_number(std::string_view text) {
  int groups = 0, short_leading = 0, run = 0;
  bool after_separator = false, parted = false;
  // Runs one step past the end so that '\0' closes a final digit run; otherwise the "850" of
  // "29.850" would go uncounted.
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\0';
    if (is_digit(c)) {
      ++run;
      continue;
    }
    if (run > 0) {
      ++groups;
      if (groups <= 2 && run <= 2) ++short_leading;
      parted = parted || after_separator;
    }
    // A separator counts only directly between digits: ".5" and "1, 5" are not parted.
    after_separator = (c == '.' || c == ',') && run > 0;
    run = 0;
  }
  // "31.12.2024" has three groups, the first two short; "1.234.567" has only one short group and
  // stays a number.
  const bool date = groups >= 3 && short_leading == 2;
  return parted && !date;
}

}  // namespace

bool reads_as_money_row(const Page& page, const LineCells& row) {
  if (row.cells.empty() || row.cells[0].words.empty()) return false;
  int amounts = 0;
  for (size_t c = 1; c < row.cells.size(); ++c) {
    const DraftCell& cell = row.cells[c];
    if (cell.covered || cell.words.empty()) continue;
    bool number = false, currency = false, digits = false;
    for (int w : cell.words) {
      const std::string_view text = page.words[static_cast<size_t>(w)].text;
      number = number || separated_number(text);
      currency = currency || is_currency(text);
      digits = digits || text.find_first_of("0123456789") != std::string_view::npos;
    }
    // "€" and "500" may be separate words of the cell; a bare "2024" fails.
    if (!number && !(currency && digits)) return false;
    ++amounts;
  }
  return amounts > 0;
}

}  // namespace pallix::engine
