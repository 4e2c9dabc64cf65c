/*
 * Tests a code point against three groups of ranges and accepts it when it falls in none; U+00A0,
 * just past the control range, passes.
 */
#include "pdf/word_characters.h"

namespace pallix::engine {

bool belongs_in_word(char32_t u) {
  const bool control = u <= 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
  const bool invisible = u == 0xAD || (u >= 0x200B && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) ||
                         (u >= 0x2060 && u <= 0x2069) || u == 0xFEFF;
  const bool not_a_character = (u >= 0xD800 && u < 0xE000) || u >= 0x110000;
  return !control && !invisible && !not_a_character;
}

}  // namespace pallix::engine
