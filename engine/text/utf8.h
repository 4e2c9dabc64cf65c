// UTF-8 read and written one way for the whole engine. What is well formed is
// Unicode's definition: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short. A byte that starts no well-formed sequence
// reads as U+FFFD and moves one byte on, so the text after it survives and
// every broken byte shows as one replacement character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pallix::engine {

// One character read from UTF-8 text, or one byte that starts none.
struct Utf8Char {
  char32_t code_point = 0;  // U+FFFD for a malformed byte
  std::size_t size = 0;     // bytes read: 1 for a malformed byte
  bool malformed = false;
};

// The character starting at byte `at`, which must lie inside `text`.
Utf8Char utf8_char_at(std::string_view text, std::size_t at);

// Reads the code point at `i` and moves past it (U+FFFD and one byte when malformed).
char32_t next_code_point(std::string_view text, std::size_t& i);

// Nothing when any byte of `text` is malformed.
std::optional<std::u32string> decode_utf8(std::string_view text);

// The characters of `text`, malformed bytes left out.
std::u32string code_points_of(std::string_view text);

// Values past U+10FFFF are no characters and write nothing.
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

}  // namespace pallix::engine
