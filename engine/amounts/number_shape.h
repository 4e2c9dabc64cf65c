// The digits and separators of a bare printed number, and what its separators
// say about the decimal mark.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "amounts/amount.h"

namespace pallix::engine {

enum class SeparatorKind { comma, point, space, apostrophe, arabic_decimal, arabic_group };

struct NumberShape {
  std::vector<std::u32string_view> runs;  // digit runs (ASCII digits), views into the core
  std::vector<char32_t> separators;       // between runs; separators[i] follows runs[i]
  bool leading_separator = false;         // ".5": runs[0] is the fraction
};

// Nothing when the core holds anything but digits and separators, or two
// separators in a row. The shape points into `core`, which must outlive it.
std::optional<NumberShape> shape_of(const std::u32string& core);

SeparatorKind separator_kind(char32_t c);

// What the separators alone say about the decimal mark, if anything:
// "1.234,56" -> comma; "1,234,567" -> point; "0,5" -> comma; "1,234" -> unknown.
DecimalMark evidence_of(const NumberShape& shape);

}  // namespace pallix::engine
