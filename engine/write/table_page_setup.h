// How a table sheet prints: the page turned for a table wider than tall, one
// page wide, its heading rows repeated on every page, and the page header
// saying where in the PDF the table came from.
#pragma once

#include <cstddef>
#include <string>

#include <xlsxwriter.h>

#include "model/table.h"
#include "write/first_error.h"

namespace pallix::engine {

// `heading_rows`: how many of the table's first rows are its column heads.
// `title`: what the workbook calls the table.
void set_up_table_page(lxw_worksheet* sheet, const Table& table, const std::string& title, std::size_t heading_rows,
                       FirstError& error);

// The page header text for `table`: "Page 3, table 2" on the left, its title on
// the right, with the header language's "&" doubled and within the 255
// characters a header holds.
std::string table_page_header(const Table& table, const std::string& title);

}  // namespace pallix::engine
