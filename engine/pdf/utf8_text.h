// UTF-8 to code points and back, for the few places the reader works on characters.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

void append_code_point(char32_t c, std::string& out);

// Words carry no spaces and no control characters; surrogates and unmapped
// glyphs (code 0) have no place in UTF-8 text. Invisible format characters (soft
// hyphens, zero-width spaces, direction marks, byte-order marks) would make a
// cell's text differ from what the page shows.
bool belongs_in_word(char32_t c);
// Stops at a sequence cut short at the end; poppler's text is otherwise well formed.
std::u32string code_points_of(std::string_view s);

}  // namespace pallix::engine
