// A made-up answer of the conversion engine, shaped like the real one: one
// JSON line per file with its tables, their mismatches and the boxes of the
// checked totals in "marks", then a summary line; about `bytes` long in all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pallix::bench {

std::vector<std::string> engine_answer_lines(std::size_t bytes);

}  // namespace pallix::bench
