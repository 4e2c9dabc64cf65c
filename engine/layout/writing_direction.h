// Which way a table's text runs. Hebrew and Arabic statements put the label
// column on the right; the rules about labels (wrapped labels, section
// headings) read the table from the label's side.
#pragma once

#include <string_view>
#include <vector>

#include "model/page.h"

namespace pallix::engine {

// The word's first letter is Hebrew or Arabic (presentation forms included).
bool reads_right_to_left(std::string_view word);

// Most of the words that have letters are right-to-left ones.
bool mostly_right_to_left(const Page& page, const std::vector<int>& words);

}  // namespace pallix::engine
