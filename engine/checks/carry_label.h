// Whether a row's label says it restates a running figure across a page
// break: "carried forward" at the foot of a page, "brought forward" at the
// head of the next.
#pragma once

#include <string_view>

namespace pallix::engine {

bool reads_as_carry(std::string_view label);

}  // namespace pallix::engine
