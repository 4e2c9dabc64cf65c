/*
 * Splits a bare number into digit runs and separators, then weighs those separators to tell which
 * character marks the decimals. The shape is built first and the evidence is read from it, so the
 * evidence step can rely on no two separators being adjacent and on digits standing after the last
 * one. Nothing is turned into a value here, and a number that fits both readings is reported as
 * unknown.
 */
#include "amounts/number_shape.h"

#include "amounts/amount_pieces.h"

namespace pallix::engine {

// Anything not listed counts as a space, so this should be given only separators that shape_of
// accepted.
SeparatorKind separator_kind(char32_t c) {
  switch (c) {
    case U',':
      return SeparatorKind::comma;
    case U'.':
      return SeparatorKind::point;
    case U'\'':
    case 0x2019:
      return SeparatorKind::apostrophe;
    case 0x066B:
      return SeparatorKind::arabic_decimal;
    case 0x066C:
      return SeparatorKind::arabic_group;
    default:
      return SeparatorKind::space;
  }
}

namespace {
bool is_separator(char32_t c) {
  return c == U',' || c == U'.' || c == U'\'' || c == 0x2019 || c == 0x066B || c == 0x066C || is_space_char(c);
}
}  // namespace

std::optional<NumberShape> shape_of(const std::u32string& core) {
  NumberShape shape;
  const std::u32string_view text(core);
  size_t run_start = 0;
  bool last_was_separator = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c >= U'0' && c <= U'9') {
      last_was_separator = false;
    } else if (is_separator(c)) {
      if (last_was_separator) return std::nullopt;
      if (i == run_start) {
        // Only a decimal mark may open a number (".5").
        if (i != 0 || is_space_char(c) || c == U'\'' || c == 0x2019 || c == 0x066C) return std::nullopt;
        shape.leading_separator = true;
      } else {
        shape.runs.push_back(text.substr(run_start, i - run_start));
      }
      shape.separators.push_back(c);
      run_start = i + 1;
      last_was_separator = true;
    } else {
      return std::nullopt;
    }
  }
  if (run_start >= text.size()) return std::nullopt;  // "12," or an empty core
  // The last run has no separator after it, so the loop leaves it to be added here: "1,234" gives
  // "1" and "234".
  shape.runs.push_back(text.substr(run_start));
  return shape;
}

DecimalMark evidence_of(const NumberShape& shape) {
  if (shape.separators.empty()) return DecimalMark::unknown;
  const auto last = separator_kind(shape.separators.back());
  if (last != SeparatorKind::comma && last != SeparatorKind::point) return DecimalMark::unknown;
  const auto as_mark = [](SeparatorKind k) {
    return k == SeparatorKind::comma ? DecimalMark::comma : DecimalMark::point;
  };
  const auto other = [](SeparatorKind k) {
    return k == SeparatorKind::comma ? DecimalMark::point : DecimalMark::comma;
  };
  int same = 0;
  bool different_before = false;
  for (char32_t c : shape.separators) {
    const auto k = separator_kind(c);
    if (k == last) ++same;
    else if (k == SeparatorKind::comma || k == SeparatorKind::point) different_before = true;
  }
  if (same > 1) return other(last);  // repeated: it groups thousands
  // "1.234,56", "1 234,5", "1'234.50": another separator groups, so the last one is the mark.
  if (different_before || shape.separators.size() > 1) return as_mark(last);
  // This return must come before the lines below: ".5" has a single run, so runs.size() - 2 would
  // wrap around.
  if (shape.leading_separator) return as_mark(last);
  const auto& fraction = shape.runs.back();
  const auto& whole = shape.runs[shape.runs.size() - 2];
  if (fraction.size() != 3) return as_mark(last);  // "1,5", "12.34"
  // "0,500" and "1234,567" cannot be grouped thousands, so their separator is the decimal mark;
  // "1,234" could be either and stays unknown.
  if (shape.separators.size() == 1 && (whole == U"0" || whole.size() > 3)) return as_mark(last);
  return DecimalMark::unknown;
}

}  // namespace pallix::engine
