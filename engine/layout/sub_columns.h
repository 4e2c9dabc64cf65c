// Columns a ruled grid does not draw: amounts set side by side inside one
// ruled column, separated only by white space. Found with the same gutters
// as unruled tables, column by column of the grid.
#pragma once

#include "layout/layout_settings.h"
#include "layout/table_draft.h"
#include "model/page.h"

namespace pallix::engine {

// Splits the draft's columns where their cells' text leaves a gutter through
// several rows; spans and covered cells are carried over to the new columns.
void split_unruled_columns(const Page& page, DraftTable& draft, const LayoutSettings& settings);

}  // namespace pallix::engine
