// The amount columns of a page read from its picture, looked at again where
// the first reading gave something that is not an amount: recognition's junk
// ("~", "S0O.00") must neither reach the workbook as if it were read nor be
// left out of a sum unnoticed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/page.h"
#include "model/table.h"

namespace pallix::engine {

// Reads the figures inside `box` of the page (points, top-left origin) once
// more; nothing when that cannot be done.
using ReadFiguresAgain = std::function<std::optional<std::string>(const Box& box)>;

// `page`'s words with every cell of its amount columns read a second time and
// settled: a cell that is no amount as read is read again or repaired (where
// the column's other cells leave no doubt) into one word of the cell's box,
// or else its words are marked `unreadable_amount`; a cell that is an amount
// as read keeps its words, which carry the second reading in `read_again`
// where that saw other figures.
std::vector<Word> settle_amount_cells(const Page& page, const ReadFiguresAgain& read_again);

// Records in each table the cells that hold a word marked unreadable, and the
// cells whose words were read two ways.
void note_cells_read_badly(const std::vector<Word>& words, std::vector<Table>& tables);

}  // namespace pallix::engine
