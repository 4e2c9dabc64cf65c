// How wide a line sets in the reader's sans-serif font (Liberation Sans, whose
// widths are Arial's and Helvetica's), to tell whether it still fits the room
// the page gave it.
#pragma once

#include <string_view>

namespace pallix::engine {

// The width of `text` in points at `size` points; letters outside ASCII count
// as an average letter.
double sans_width(std::string_view text, double size, bool bold);

}  // namespace pallix::engine
