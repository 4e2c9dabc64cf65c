// Which characters a word read from a page may hold.
#pragma once

namespace pallix::engine {

// Words carry no spaces and no control characters; surrogates and unmapped
// glyphs (code 0) have no place in UTF-8 text. Invisible format characters (soft
// hyphens, zero-width spaces, direction marks, byte-order marks) would make a
// cell's text differ from what the page shows.
bool belongs_in_word(char32_t c);

}  // namespace pallix::engine
