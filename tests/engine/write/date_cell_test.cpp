// Which printed dates become date cells, and the format that shows each as printed.
#include "write/date_cell.h"

#include <gtest/gtest.h>

namespace pallix::engine {
namespace {

// Row 0 is a header reading "Date", so the given texts start at row 1.
Table column_of(std::vector<std::string> texts) {
  Table table;
  table.columns = 1;
  Row head;
  head.header = true;
  head.cells.push_back({.text = "Date"});
  table.rows.push_back(head);
  for (auto& text : texts) {
    Row row;
    row.cells.push_back({.text = std::move(text)});
    table.rows.push_back(std::move(row));
  }
  return table;
}

TEST(DateCell, DatesWhoseDayIsCertainBecomeDatesShownAsPrinted) {
  const struct {
    const char* text;
    DayOrder column;
    int year, month, day;
    const char* format;
  } cases[] = {
      {"31/12/2024", DayOrder::unknown, 2024, 12, 31, "dd\"/\"mm\"/\"yyyy"},
      {"12/31/2024", DayOrder::unknown, 2024, 12, 31, "mm\"/\"dd\"/\"yyyy"},
      {"03/04/2024", DayOrder::day_first, 2024, 4, 3, "dd\"/\"mm\"/\"yyyy"},
      {"03/04/2024", DayOrder::month_first, 2024, 3, 4, "mm\"/\"dd\"/\"yyyy"},
      {"5/5/24", DayOrder::unknown, 2024, 5, 5, "d\"/\"m\"/\"yy"},
      {"05.01.2024", DayOrder::unknown, 2024, 1, 5, "dd\".\"mm\".\"yyyy"},
      {"2024-01-05", DayOrder::unknown, 2024, 1, 5, "yyyy\"-\"mm\"-\"dd"},
      {"29.02.2024", DayOrder::unknown, 2024, 2, 29, "dd\".\"mm\".\"yyyy"},
      {"2024/1/5", DayOrder::unknown, 2024, 1, 5, "yyyy\"/\"m\"/\"d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = date_cell(c.text, c.column);
    // Stops this test before an empty optional is dereferenced below.
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->year, c.year);
    EXPECT_EQ(date->month, c.month);
    EXPECT_EQ(date->day, c.day);
    EXPECT_EQ(date->number_format, c.format);
  }
}

TEST(DateCell, WhatCouldBeReadTwoWaysOrIsNoDateStaysText) {
  // Several of these have the shape of a date but name no real day: 2023 is no leap year, April
  // has 30 days, and there is no month 13.
  for (const char* text : {"03/04/2024",  // day or month first: nothing says which
                           "29.02.2023", "31/04/2024", "13/13/2024", "2024/13/05", "1.2.10", "3-1-12", "1/2", "12.5",
                           "Total", "", "01/02/2024/3", "1/2/345"}) {
    EXPECT_FALSE(date_cell(text, DayOrder::unknown).has_value()) << text;
  }
}

TEST(DateCell, TheColumnDecidesTheOrder) {
  // 25 cannot be a month, so the second row settles how the ambiguous first one is read.
  EXPECT_EQ(column_day_orders(column_of({"03/04/2024", "25/04/2024"}), 1)[0], DayOrder::day_first);
  EXPECT_EQ(column_day_orders(column_of({"03/04/2024", "04/25/2024"}), 1)[0], DayOrder::month_first);
  EXPECT_EQ(column_day_orders(column_of({"03/04/2024", "04/05/2024"}), 1)[0], DayOrder::unknown);
  // A column printing both orders proves neither.
  EXPECT_EQ(column_day_orders(column_of({"25/04/2024", "04/25/2024", "03/04/2024"}), 1)[0], DayOrder::unknown);
  // Header rows are headings, not evidence.
  Table headed = column_of({"03/04/2024"});
  // Counted as evidence, this 25 would give day_first; the one body row proves nothing.
  headed.rows[0].cells[0].text = "25/12/2024";
  EXPECT_EQ(column_day_orders(headed, 1)[0], DayOrder::unknown);
}

}  // namespace
}  // namespace pallix::engine
