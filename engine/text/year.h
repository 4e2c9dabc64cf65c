// The engine's one rule for a year printed as a number.
#pragma once

#include <string_view>

namespace pallix::engine {

// Four digits of the 1900s or 2000s ("1995", "2024"): the usual column
// heading, which prints like an amount but is never one.
bool looks_like_year(std::string_view text);

}  // namespace pallix::engine
