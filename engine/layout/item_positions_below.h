// Items whose position number is printed below the item's first line (set
// level with the middle of an item several lines tall): the number belongs to
// the row above that carries the item's figures, so that the item opens there.
#pragma once

#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

// Moves each such position number up into its item row. Only where the first
// column holds nothing but position numbers, and only for an item row with
// no position of its own and none printed above it since the item before.
void lift_item_positions(const Page& page, DraftTable& draft);

}  // namespace pallix::engine
