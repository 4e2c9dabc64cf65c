// Dates as statements print them: "31.01.2024", "01/31/2024", "1 Jan 2024",
// "Jan 1, 2024", found within a line of text.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::engine {

// Whether "01/02/2024" is the first of February or the second of January. A
// document settles it once, from the dates of it that only read one way.
enum class DayMonthOrder { day_first, month_first };

// A date found in a line. Numeric ones keep their two leading fields unresolved
// until the document's order is known.
struct FoundDate {
  std::size_t begin = 0;  // byte offsets in the line
  std::size_t end = 0;
  bool numeric = false;
  bool dotted = false;  // "31.01.2024": day first wherever it is written so
  int first = 0;        // numeric: the two leading fields as printed
  int second = 0;
  int year = 0;
  int month = 0;  // worded: resolved
  int day = 0;
};

std::vector<FoundDate> find_dates(std::string_view line);

// The document's order from its unambiguous numeric dates: month first only
// when some date reads only that way and none reads only the other way.
DayMonthOrder decide_day_month_order(const std::vector<FoundDate>& dates);

// Nothing when the fields do not make a calendar date.
std::optional<std::chrono::year_month_day> resolve_date(const FoundDate& found, DayMonthOrder order);

// 1..12 for an English or German month name or its abbreviation ("Mar", "März",
// "Maerz", "Dezember"), else 0.
int month_from_name(std::string_view word);

}  // namespace pallix::engine
