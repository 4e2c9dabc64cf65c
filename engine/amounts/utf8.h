// UTF-8 to code points and back, for the rooms that read printed text character by character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pallix::engine {

// Nothing when `text` is not valid UTF-8 (overlong forms, surrogates, cut sequences).
std::optional<std::u32string> decode_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

// Direction marks and zero-width characters that right-to-left PDFs scatter
// into text; they show nothing and only get in the way of reading it.
bool is_invisible_mark(char32_t c);

}  // namespace pallix::engine
