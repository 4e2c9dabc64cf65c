// Text helpers shared by the protocol core and the server: the Unicode notion
// of white space (what assistants may wrap around paths and what makes a line
// blank) and UTF-8 validity (what the line reader accepts).
#pragma once

#include <string_view>

namespace pallix::protocol {

// True for every code point Unicode gives the White_Space property: tab to
// carriage return, space, next line, no-break space, ogham space mark, the
// en quad to hair space block, line and paragraph separators, narrow no-break
// space, medium mathematical space and ideographic space.
bool is_unicode_space(char32_t c);

// `text` without leading and trailing Unicode white space. Bytes that are not
// well-formed UTF-8 count as ordinary characters, so trimming stops at them.
std::string_view trim_unicode_space(std::string_view text);

// Whether `text` is well-formed UTF-8: shortest encodings only, no surrogates,
// nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text);

}  // namespace pallix::protocol
