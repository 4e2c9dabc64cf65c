/*
 * Tests one code point against a fixed list of zero-width and direction characters, keeping no
 * state.
 */
#include "amounts/invisible_marks.h"

namespace pallix::engine {

bool is_invisible_mark(char32_t c) {
  return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF || c == 0x061C;
}

}  // namespace pallix::engine
