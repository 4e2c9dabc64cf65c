/*
 * Reads the period from text lines and works out what lies uncovered between two periods. Reading
 * makes separate passes: collect the dates of all lines, settle one day-month order from them,
 * look for a joined pair within a line, and only then fall back to a month named with its year.
 * The gap is computed on day counts and reported as months or as one span of days.
 */
#include "batch/statement_period.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "batch/statement_date.h"

namespace pallix::engine {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Removes whitespace inside the text as well as around it; an empty gap between two dates stays
// empty and matches no join word.
std::string trimmed_lower(std::string_view s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What may stand between the two dates of a range.
bool joins_a_range(std::string_view between) {
  static constexpr std::array<std::string_view, 13> kJoins{"to",   "bis",  "-",  "–",  "—",   "until", "through",
                                                           "thru", "till", "au", "al", "tot", "a"};
  const std::string j = trimmed_lower(between);
  for (std::string_view join : kJoins)
    if (j == join) return true;
  return false;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "January 2024" standing on its own (not the tail of "1 January 2024").
std::optional<StatementPeriod> named_month(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t end = i;
    // Bytes from 0x80 up count as letters, so a UTF-8 name such as "März" stays one word.
    while (end < line.size() &&
           (std::isalpha(static_cast<unsigned char>(line[end])) || static_cast<unsigned char>(line[end]) >= 0x80))
      ++end;
    if (end == i) {
      ++i;
      continue;
    }
    const int month = month_from_name(line.substr(i, end - i));
    // Steps back over spaces and dots, so the digit in "1. January 2024" is found and that month
    // is passed over.
    std::size_t before = i;
    while (before > 0 && (line[before - 1] == ' ' || line[before - 1] == '.')) --before;
    const bool after_a_day = before > 0 && is_digit(line[before - 1]);
    const bool whole_name = end - i > 3;
    // The length test comes before the digit checks because they read four characters past the
    // space; the last test turns down a fifth digit, as in "January 20245".
    if (month > 0 && whole_name && !after_a_day && end + 5 <= line.size() && line[end] == ' ' &&
        std::all_of(line.begin() + static_cast<long>(end) + 1, line.begin() + static_cast<long>(end) + 5, is_digit) &&
        (end + 5 == line.size() || !is_digit(line[end + 5]))) {
      const std::chrono::year year{std::stoi(std::string(line.substr(end + 1, 4)))};
      const std::chrono::month m{static_cast<unsigned>(month)};
      return StatementPeriod{year / m / 1, year_month_day{(year / m / std::chrono::last)}};
    }
    i = end;
  }
  return std::nullopt;
}

std::string month_name(const year_month_day& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()));
  return buf;
}

std::string day_name(const year_month_day& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

// True for a span of several whole months too; 2024-02-01 to 2024-02-29 passes, to 2024-02-28 does
// not.
bool whole_months(const StatementPeriod& p) {
  return p.first.day() == std::chrono::day{1} &&
         year_month_day{p.last.year() / p.last.month() / std::chrono::last} == p.last;
}

}  // namespace

std::optional<StatementPeriod> read_statement_period(const std::vector<std::string>& lines) {
  std::vector<std::vector<FoundDate>> dates_by_line;
  std::vector<FoundDate> all;
  for (const std::string& line : lines) {
    dates_by_line.push_back(find_dates(line));
    all.insert(all.end(), dates_by_line.back().begin(), dates_by_line.back().end());
  }
  const DayMonthOrder order = decide_day_month_order(all);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const auto& dates = dates_by_line[l];
    for (std::size_t i = 0; i + 1 < dates.size(); ++i) {
      const std::string_view between =
          std::string_view(lines[l]).substr(dates[i].end, dates[i + 1].begin - dates[i].end);
      if (!joins_a_range(between)) continue;
      const auto first = resolve_date(dates[i], order);
      const auto last = resolve_date(dates[i + 1], order);
      // A reversed or unresolved pair is skipped and the search goes on; a single day counts as a
      // range.
      if (first && last && sys_days{*first} <= sys_days{*last}) return StatementPeriod{*first, *last};
    }
  }
  for (const std::string& line : lines)
    if (auto month = named_month(line)) return month;
  return std::nullopt;
}

std::vector<std::string> missing_periods(const StatementPeriod& earlier, const StatementPeriod& later) {
  const sys_days gap_first = sys_days{earlier.last} + std::chrono::days{1};
  const sys_days gap_last = sys_days{later.first} - std::chrono::days{1};
  // Adjacent periods put gap_first one day after gap_last, and overlapping ones further, so both
  // give nothing.
  if (gap_first > gap_last) return {};
  if (!whole_months(earlier) || !whole_months(later)) return {day_name(gap_first) + "/" + day_name(gap_last)};
  std::vector<std::string> months;
  // January and April 2024 leave 2024-02-01 to 2024-03-31: February and March are listed, and
  // 2024-04-01 ends the loop.
  for (auto m = year_month_day{gap_first}.year() / year_month_day{gap_first}.month(); sys_days{m / 1} <= gap_last;
       m += std::chrono::months{1})
    months.push_back(month_name(year_month_day{m / 1}));
  return months;
}

}  // namespace pallix::engine
