// Reading a statement's period from its heading lines, and naming what is
// missing between two periods.
#include "batch/statement_period.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pallix::engine {
namespace {

std::string iso(const std::chrono::year_month_day& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

std::string period_of(const std::vector<std::string>& lines) {
  const auto p = read_statement_period(lines);
  return p ? iso(p->first) + ".." + iso(p->last) : "none";
}

TEST(StatementPeriod, ReadsTheCommonForms) {
  const struct {
    std::vector<std::string> lines;
    std::string period;
  } cases[] = {
      {{"Statement period 01.01.2024 to 31.01.2024"}, "2024-01-01..2024-01-31"},
      {{"Zeitraum 01.03.2024 bis 31.03.2024"}, "2024-03-01..2024-03-31"},
      {{"01/02/2024 – 29/02/2024"}, "2024-02-01..2024-02-29"},
      {{"Statement period 1 Mar 2024 - 31 Mar 2024"}, "2024-03-01..2024-03-31"},
      {{"From Jan 1, 2024 through Jan 31, 2024"}, "2024-01-01..2024-01-31"},
      {{"Kontoauszug", "März 2024"}, "2024-03-01..2024-03-31"},
      {{"Statement for February 2024"}, "2024-02-01..2024-02-29"},
      // Two dates of one booking (booked, value date) are not a period.
      {{"01.03.2024 02.03.2024 Miete"}, "none"},
      {{"Printed 1 Jan 2024"}, "none"},
      // A later date before an earlier one is no range.
      {{"31.01.2024 - 01.01.2024"}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(period_of(c.lines), c.period) << c.lines.back();
}

TEST(StatementPeriod, DayMonthOrderComesFromTheWholeDocument) {
  // "02/01/2024" alone reads day first; a date elsewhere that only reads month
  // first turns every slashed date of the document round.
  EXPECT_EQ(period_of({"02/01/2024 - 02/29/2024", "Payment due 03/15/2024"}), "2024-02-01..2024-02-29");
  EXPECT_EQ(period_of({"02/01/2024 - 03/01/2024"}), "2024-01-02..2024-01-03");
  EXPECT_EQ(period_of({"02/01/2024 - 03/01/2024", "Booked 25/01/2024"}), "2024-01-02..2024-01-03");
}

StatementPeriod period(int y1, unsigned m1, unsigned d1, int y2, unsigned m2, unsigned d2) {
  using namespace std::chrono;
  return {year{y1} / month{m1} / day{d1}, year{y2} / month{m2} / day{d2}};
}

TEST(StatementPeriod, NamesTheMissingPeriods) {
  const StatementPeriod march = period(2024, 3, 1, 2024, 3, 31);
  EXPECT_EQ(missing_periods(march, period(2024, 4, 1, 2024, 4, 30)), std::vector<std::string>{});
  EXPECT_EQ(missing_periods(march, period(2024, 5, 1, 2024, 5, 31)), std::vector<std::string>{"2024-04"});
  EXPECT_EQ(missing_periods(period(2023, 11, 1, 2023, 11, 30), period(2024, 2, 1, 2024, 2, 29)),
            (std::vector<std::string>{"2023-12", "2024-01"}));
  // Statements that do not cover whole months name the missing days.
  EXPECT_EQ(missing_periods(period(2024, 3, 15, 2024, 4, 14), period(2024, 5, 15, 2024, 6, 14)),
            std::vector<std::string>{"2024-04-15/2024-05-14"});
  // Overlapping statements leave nothing out.
  EXPECT_EQ(missing_periods(march, period(2024, 3, 20, 2024, 4, 19)), std::vector<std::string>{});
}

}  // namespace
}  // namespace pallix::engine
