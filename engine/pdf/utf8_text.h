// UTF-8 to code points and back, for the few places the reader works on characters.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

void append_code_point(char32_t c, std::string& out);
// Stops at a sequence cut short at the end; poppler's text is otherwise well formed.
std::u32string code_points_of(std::string_view s);

}  // namespace pallix::engine
