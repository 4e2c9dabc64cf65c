// Dates printed in a table, read so the workbook can hold them as dates: only
// where the day and the month cannot be confused, by the cell itself or by the
// rest of its column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/table.h"

namespace pallix::engine {

// Which number of "03/04/2024" is the day, as a column shows it.
enum class DayOrder { unknown, day_first, month_first };

struct DateCell {
  int year = 0, month = 0, day = 0;
  std::string number_format;  // shows the date as it was printed
};

// The order each column's dates are printed in: a day above 12 anywhere in the
// column decides it; a column showing both orders decides nothing.
std::vector<DayOrder> column_day_orders(const Table& table, std::size_t columns);

// The cell as a date, or nothing when it is not one or which number is the day
// cannot be told (then it stays text, as printed).
std::optional<DateCell> date_cell(std::string_view text, DayOrder column_order);

}  // namespace pallix::engine
