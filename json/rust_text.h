// How the reference reader prints a value that has the wrong type, in its
// "invalid type: <what was found>, expected <what was wanted>" texts.
#pragma once

#include <string>
#include <string_view>

namespace pallix::json::detail {

// A double the way Rust's Display prints it: shortest round-trip digits,
// never an exponent ("1", "-0", "0.0000001", "1" and 300 zeros for 1e300).
std::string rust_display(double value);

// A string the way Rust's Debug prints it: in double quotes, with \" \\ \t \r
// \n \0 and \u{..} for characters that are not printable or extend a grapheme.
std::string rust_debug(std::string_view text);

}  // namespace pallix::json::detail
