// The period a statement covers, read from the lines of its first pages:
// "Statement period 01.01.2024 to 31.01.2024", "01/01/2024 – 31/01/2024",
// "1 Jan 2024 - 31 Jan 2024", or a month alone ("January 2024", "März 2024").
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pallix::engine {

struct StatementPeriod {
  std::chrono::year_month_day first;
  std::chrono::year_month_day last;
};

// The first range of two dates joined by "to", "bis", a dash and the like; else
// the first month named with its year. Numeric dates take the day-month order
// the whole set of lines bears out.
std::optional<StatementPeriod> read_statement_period(const std::vector<std::string>& lines);

// The periods missing between two statements of one account, when `later` does
// not start the day after `earlier` ends: "2024-04" for each whole month when
// both statements cover whole months, else the missing days as
// "2024-04-15/2024-05-14".
std::vector<std::string> missing_periods(const StatementPeriod& earlier, const StatementPeriod& later);

}  // namespace pallix::engine
