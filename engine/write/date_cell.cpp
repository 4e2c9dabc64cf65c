#include "write/date_cell.h"

#include <array>
#include <charconv>

namespace pallix::engine {
namespace {

// Two-digit years below this are of this century, the rest of the last.
constexpr int two_digit_year_pivot = 70;

// "05.01.2024", "5/1/24", "2024-01-05": three runs of digits and two equal
// separators, the year either first (four digits, then month and day, as
// everyone who prints the year first orders them) or last.
struct NumericDate {
  std::array<std::string_view, 3> parts;
  char separator = 0;
  bool year_first = false;
};

std::optional<NumericDate> split_date(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  NumericDate date;
  std::size_t part = 0, start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') continue;
    if (i == start || part > 2) return std::nullopt;
    date.parts[part++] = text.substr(start, i - start);
    if (i == text.size()) break;
    const char c = text[i];
    if (c != '.' && c != '/' && c != '-') return std::nullopt;
    if (date.separator != 0 && c != date.separator) return std::nullopt;
    date.separator = c;
    start = i + 1;
  }
  if (part != 3) return std::nullopt;
  date.year_first = date.parts[0].size() == 4;
  const std::string_view year = date.year_first ? date.parts[0] : date.parts[2];
  const std::string_view a = date.year_first ? date.parts[1] : date.parts[0];
  const std::string_view b = date.year_first ? date.parts[2] : date.parts[1];
  if ((year.size() != 4 && year.size() != 2) || a.size() > 2 || b.size() > 2) return std::nullopt;
  // "3.1.12" is as likely a clause number as a date; a short year needs the
  // day and month padded to two digits or slashes between them.
  if (year.size() == 2 && date.separator != '/' && (a.size() != 2 || b.size() != 2)) return std::nullopt;
  return date;
}

int number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool real_date(int year, int month, int day) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || year < 1900 || year > 9999) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// What one cell says about the order: a number above 12 can only be the day.
DayOrder order_shown(const NumericDate& date) {
  if (date.year_first) return DayOrder::unknown;
  const int a = number(date.parts[0]), b = number(date.parts[1]);
  if (a > 12 && b <= 12) return DayOrder::day_first;
  if (b > 12 && a <= 12) return DayOrder::month_first;
  return DayOrder::unknown;
}

std::string token(std::string_view printed, char letter) { return std::string(printed.size() == 2 ? 2 : 1, letter); }

// The format that prints the date back with the same separators and padding;
// the separators are quoted so no locale puts its own in their place.
std::string format_for(const NumericDate& date, bool day_first) {
  const std::string separator = std::string("\"") + date.separator + "\"";
  const std::string year =
      date.year_first ? (date.parts[0].size() == 4 ? "yyyy" : "yy") : (date.parts[2].size() == 4 ? "yyyy" : "yy");
  if (date.year_first) return year + separator + token(date.parts[1], 'm') + separator + token(date.parts[2], 'd');
  const std::string first = token(date.parts[0], day_first ? 'd' : 'm');
  const std::string second = token(date.parts[1], day_first ? 'm' : 'd');
  return first + separator + second + separator + year;
}

}  // namespace

std::vector<DayOrder> column_day_orders(const Table& table, std::size_t columns) {
  std::vector<DayOrder> orders(columns, DayOrder::unknown);
  std::vector<bool> contradicted(columns, false);
  for (const Row& row : table.rows) {
    if (row.header) continue;
    for (std::size_t c = 0; c < row.cells.size() && c < columns; ++c) {
      const auto date = split_date(row.cells[c].text);
      if (!date) continue;
      const DayOrder shown = order_shown(*date);
      if (shown == DayOrder::unknown) continue;
      if (orders[c] != DayOrder::unknown && orders[c] != shown) contradicted[c] = true;
      orders[c] = shown;
    }
  }
  for (std::size_t c = 0; c < columns; ++c) {
    if (contradicted[c]) orders[c] = DayOrder::unknown;
  }
  return orders;
}

std::optional<DateCell> date_cell(std::string_view text, DayOrder column_order) {
  const auto date = split_date(text);
  if (!date) return std::nullopt;
  DateCell cell;
  if (date->year_first) {
    cell.year = number(date->parts[0]);
    cell.month = number(date->parts[1]);
    cell.day = number(date->parts[2]);
  } else {
    DayOrder order = order_shown(*date);
    // "05.01.2024": a day and a month that are the same number need no order.
    if (order == DayOrder::unknown && date->parts[0] == date->parts[1]) order = DayOrder::day_first;
    // Dots separate day, month and year in that order wherever they are used.
    if (order == DayOrder::unknown && date->separator == '.') order = DayOrder::day_first;
    if (order == DayOrder::unknown) order = column_order;
    if (order == DayOrder::unknown) return std::nullopt;
    const int a = number(date->parts[0]), b = number(date->parts[1]);
    cell.day = order == DayOrder::day_first ? a : b;
    cell.month = order == DayOrder::day_first ? b : a;
    cell.year = number(date->parts[2]);
    if (date->parts[2].size() == 2) cell.year += cell.year < two_digit_year_pivot ? 2000 : 1900;
    cell.number_format = format_for(*date, order == DayOrder::day_first);
  }
  if (!real_date(cell.year, cell.month, cell.day)) return std::nullopt;
  if (date->year_first) cell.number_format = format_for(*date, false);
  return cell;
}

}  // namespace pallix::engine
