/*
 * Finds dates in a line of text and turns them into calendar dates in separate steps. The scan
 * tries a numeric or a worded form at the start of each word and records the fields with their
 * byte offsets. Numeric fields stay as printed, because one line may not tell day from month. The
 * dates gathered from a whole document therefore go through the order decision first, and its
 * answer is then passed in to resolve each date. Impossible fields are dropped only in that last
 * step.
 */
#include "batch/statement_date.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace pallix::engine {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as letters so that a UTF-8 name such as "März" stays one word, its
// umlaut being two such bytes.
bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

// A run of digits at `at`, at most `longest` of them, not glued to more digits.
std::optional<int> digits_at(std::string_view s, std::size_t& at, std::size_t shortest, std::size_t longest) {
  std::size_t end = at;
  while (end < s.size() && is_digit(s[end])) ++end;
  const std::size_t n = end - at;
  if (n < shortest || n > longest) return std::nullopt;
  const int value = std::stoi(std::string(s.substr(at, n)));
  at = end;
  return value;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "01.02.2024", "1/2/2024", "01-02-2024" starting at `at`.
std::optional<FoundDate> numeric_date(std::string_view s, std::size_t at) {
  FoundDate d;
  d.begin = at;
  std::size_t i = at;
  const auto a = digits_at(s, i, 1, 2);
  if (!a || i >= s.size()) return std::nullopt;
  const char sep = s[i];
  if (sep != '.' && sep != '/' && sep != '-') return std::nullopt;
  ++i;
  const auto b = digits_at(s, i, 1, 2);
  // Both separators must be the same, so "1.2/2024" is no date. The ranges are not looked at here:
  // "45.13.2024" is still found and fails when it is resolved.
  if (!b || i >= s.size() || s[i] != sep) return std::nullopt;
  ++i;
  const auto y = digits_at(s, i, 4, 4);
  if (!y) return std::nullopt;
  d.end = i;
  d.numeric = true;
  d.dotted = sep == '.';
  d.first = *a;
  d.second = *b;
  d.year = *y;
  return d;
}

std::size_t word_end(std::string_view s, std::size_t at) {
  while (at < s.size() && is_letter(s[at])) ++at;
  return at;
}

std::size_t skip(std::string_view s, std::size_t at, std::string_view chars) {
  while (at < s.size() && chars.find(s[at]) != std::string_view::npos) ++at;
  return at;
}

// "1 Jan 2024", "1. März 2024" starting at a digit.
std::optional<FoundDate> day_month_year(std::string_view s, std::size_t at) {
  std::size_t i = at;
  const auto day = digits_at(s, i, 1, 2);
  if (!day) return std::nullopt;
  i = skip(s, i, ". ");
  const std::size_t name_end = word_end(s, i);
  // With no letters at this position the name is empty, which gives month 0 and ends the attempt.
  const int month = month_from_name(s.substr(i, name_end - i));
  if (month == 0) return std::nullopt;
  i = skip(s, name_end, ". ");
  const auto year = digits_at(s, i, 4, 4);
  if (!year) return std::nullopt;
  return FoundDate{.begin = at, .end = i, .year = *year, .month = month, .day = *day};
}

// "Jan 1, 2024", "January 1 2024" starting at a letter.
std::optional<FoundDate> month_day_year(std::string_view s, std::size_t at) {
  const std::size_t name_end = word_end(s, at);
  const int month = month_from_name(s.substr(at, name_end - at));
  if (month == 0) return std::nullopt;
  std::size_t i = skip(s, name_end, ". ");
  // "January 2024" stops here, because its four digits are too long a run for a day and are not
  // split into 20 and 24.
  const auto day = digits_at(s, i, 1, 2);
  if (!day) return std::nullopt;
  i = skip(s, i, ", ");
  const auto year = digits_at(s, i, 4, 4);
  if (!year) return std::nullopt;
  return FoundDate{.begin = at, .end = i, .year = *year, .month = month, .day = *day};
}

}  // namespace

int month_from_name(std::string_view word) {
  static constexpr std::array<std::array<std::string_view, 4>, 12> kNames{{
      {"jan", "january", "januar", "jän"},
      {"feb", "february", "februar", "febr"},
      {"mar", "march", "märz", "maerz"},
      {"apr", "april", "", ""},
      {"may", "mai", "", ""},
      {"jun", "june", "juni", ""},
      {"jul", "july", "juli", ""},
      {"aug", "august", "", ""},
      {"sep", "september", "sept", ""},
      {"oct", "october", "okt", "oktober"},
      {"nov", "november", "", ""},
      {"dec", "december", "dez", "dezember"},
  }};
  const std::string w = lower(word);
  // The length is in bytes. Leaving here also covers an empty word, and the empty strings that
  // fill up shorter rows are skipped below.
  if (w.size() < 3) return 0;
  for (std::size_t m = 0; m < kNames.size(); ++m)
    for (std::string_view name : kNames[m])
      if (!name.empty() && w == name) return static_cast<int>(m) + 1;
  // The row for March is already full, so this short form is compared on its own.
  return w == "mär" ? 3 : 0;
}

std::vector<FoundDate> find_dates(std::string_view line) {
  std::vector<FoundDate> found;
  std::size_t i = 0;
  while (i < line.size()) {
    // A date must not begin inside a word or number: in "A1.2.2024" the 1 follows a letter and
    // starts nothing. Punctuation before it is no obstacle.
    const bool starts_word = i == 0 || !(is_digit(line[i - 1]) || is_letter(line[i - 1]));
    std::optional<FoundDate> d;
    if (starts_word && is_digit(line[i])) {
      d = numeric_date(line, i);
      if (!d) d = day_month_year(line, i);
    } else if (starts_word && is_letter(line[i])) {
      d = month_day_year(line, i);
    }
    if (d && (d->end == line.size() || !is_digit(line[d->end]))) {
      found.push_back(*d);
      // The scan resumes behind the date, so found dates never overlap and stand in line order.
      i = d->end;
    } else {
      ++i;
    }
  }
  return found;
}

DayMonthOrder decide_day_month_order(const std::vector<FoundDate>& dates) {
  int day_first = 0;
  int month_first = 0;
  for (const FoundDate& d : dates) {
    if (!d.numeric) continue;
    // A field above 12 cannot be a month: 31/01/2024 counts as day first and 01/31/2024 as month
    // first, while 01/02/2024 counts for neither. A dotted date counts as day first whatever its
    // fields.
    if (d.dotted || (d.first > 12 && d.second <= 12)) ++day_first;
    if (!d.dotted && d.second > 12 && d.first <= 12) ++month_first;
  }
  // One date for day first outweighs any number for month first, and with no evidence the answer
  // is day first as well.
  return month_first > 0 && day_first == 0 ? DayMonthOrder::month_first : DayMonthOrder::day_first;
}

std::optional<std::chrono::year_month_day> resolve_date(const FoundDate& found, DayMonthOrder order) {
  int day = found.day;
  int month = found.month;
  if (found.numeric) {
    // Dots override the document's order, so 01.02.2024 stays the first of February even where
    // slashed dates put the month first.
    const bool month_first = !found.dotted && order == DayMonthOrder::month_first;
    day = month_first ? found.second : found.first;
    month = month_first ? found.first : found.second;
  }
  const std::chrono::year_month_day date{std::chrono::year{found.year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // The calendar check knows month lengths and leap years: 29.02.2024 passes, 29.02.2023 does not.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace pallix::engine
