// Writing plain rows of text and whole numbers, as the listing sheets need.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <xlsxwriter.h>

#include "write/column_widths.h"
#include "write/first_error.h"

namespace pallix::engine {

// A piece of text already made safe to store (one of split_into_cells'
// pieces); escaping it again would change what it reads back as.
struct StoredText {
  std::string text;
};

// A listing cell: text (always stored as text), a count, or a stored piece.
using ListCell = std::variant<std::string, long long, StoredText>;

class SheetRows {
 public:
  SheetRows(lxw_worksheet* sheet, FirstError& error) : sheet_(sheet), error_(error) {}

  // Writes `cells` from column A on row `row`; `format` may be null.
  void write(lxw_row_t row, std::initializer_list<ListCell> cells, lxw_format* format = nullptr) {
    write(row, std::span<const ListCell>(cells.begin(), cells.size()), format);
  }
  void write(lxw_row_t row, std::span<const ListCell> cells, lxw_format* format = nullptr);
  void write_at(lxw_row_t row, lxw_col_t column, const ListCell& cell, lxw_format* format = nullptr);
  // Widens `column` for a cell written some other way (a number, a formula).
  void fit(lxw_col_t column, std::string_view shown) { widths_.fit(column, shown); }
  void fit_columns() const { widths_.apply(sheet_); }

 private:
  lxw_worksheet* sheet_;
  FirstError& error_;
  ColumnWidths widths_;
};

}  // namespace pallix::engine
