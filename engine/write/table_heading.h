// What a table is called in the workbook: the heading printed over it, never
// an address, a party label ("Bill to:") or a unit line ("in thousands of
// euros"), which is kept apart as the table's unit.
#pragma once

#include <string>
#include <vector>

#include "model/table.h"

namespace pallix::engine {

struct TableHeading {
  std::string title;  // empty when the page prints none
  std::string unit;   // "in thousands of euros" and the like, or empty
};

// `text` is the page text outside tables (the lines a heading may come from).
TableHeading heading_of(const Table& table, const std::vector<TextLine>& text);

// The line names a unit for a table's amounts rather than the table itself.
bool is_unit_line(std::string_view line);

// The line cannot be a heading: an address, a party label, a page number, a
// sentence picked up in the middle or a whole sentence, a label with its
// value ("Due date: 24 AUG 23", "Total € 717,97"), a card or account number.
bool is_no_heading(std::string_view line);

// The title with its unit beside it, "Balance sheet (in thousands of euros)",
// as a page header shows it; either alone when the other is empty.
std::string title_with_unit(const TableHeading& heading);

}  // namespace pallix::engine
