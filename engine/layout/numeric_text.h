// Cheap look at a word's characters: does it print a number? Layout only needs
// the shape (digits, separators, signs), not the value, and runs this on every
// word of every page.
#pragma once

#include <string_view>

namespace pallix::engine {

// "1,234", "(1.234,5)", "-12%", "$2,179", "△1", "٣٤٥", "12.5x" and dashes that
// stand for zero ("—", "-", "–") are numeric; "Note 12" or "2024a" are not.
bool looks_numeric(std::string_view text);

// A dash alone, the way tables print an empty or zero amount.
bool is_dash(std::string_view text);

// A group of exactly three digits, optionally followed by a decimal part:
// the tail of a number printed with spaces between thousands ("1 234 567").
bool is_thousands_group(std::string_view text);

}  // namespace pallix::engine
