// Finds the tables on one page, ruled and unruled, and keeps the rest as text lines.
#pragma once

#include <vector>

#include "layout/layout_settings.h"
#include "model/page.h"
#include "model/table.h"

namespace pallix::engine {

struct PageLayout {
  std::vector<Table> tables;   // top to bottom; Table::index counts from 1 on this page
  std::vector<TextLine> text;  // lines that belong to no table, reading order
};

PageLayout find_tables(const Page& page, const LayoutSettings& settings = {});

}  // namespace pallix::engine
