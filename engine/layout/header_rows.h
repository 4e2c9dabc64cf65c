// Column headings of an unruled table: which leading lines are headings, and
// how they join into heading rows. A heading written over two lines ("Dec. 31,"
// over "2024") is one cell per column; a heading spanning several columns
// ("Year ended December 31") is a row of its own above the ones it spans.
#pragma once

#include <vector>

#include "layout/column_edges.h"
#include "layout/layout_settings.h"
#include "layout/line_cells.h"
#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

// Of the `before_amounts` lines above the first amounts, how many are column
// headings: a section heading (label only) or a labelled row of figures just
// above the amounts belongs to the body instead.
int heading_lines(const Page& page, const std::vector<LineCells>& rows, int before_amounts);

// A heading alone over a group of columns ("2007" centred over the five
// columns of that year, each with its own heading below) spans the group:
// the first `count` lines' single-column headings are widened in place when
// they are centred over a wider group and the lines below divide it.
void widen_group_headings(const Page& page, std::vector<LineCells>& rows, int count, const std::vector<Span>& gutters,
                          const Span& table, const HeadingSettings& settings);

// Appends the first `count` lines to `draft` as heading rows.
void add_heading_rows(const std::vector<LineCells>& rows, int count, DraftTable& draft);

// Sets DraftTable::header of a ruled table: the rows above its first row of
// amounts (a section heading just above them aside), or else a bold first
// row over rows that are mostly plain.
void mark_ruled_headings(const Page& page, DraftTable& draft);

}  // namespace pallix::engine
