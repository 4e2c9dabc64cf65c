/*
 * Derives a mark's frame colour, frame line, label and sentence from its verdict, rounding flag
 * and figures. The four functions keep no state and decide separately, so a new verdict has to be
 * handled in each.
 */
#include "write/mark_note.h"

namespace pallix::engine {

Rgb mark_colour(const Mark& mark) {
  // Tested before rounding, so an unchecked mark stays grey even with the rounding flag set;
  // rounding then outranks tie and mismatch, turning either amber.
  if (mark.verdict == Verdict::unchecked) return {0.5, 0.5, 0.5};
  if (mark.rounding) return {0.96, 0.62, 0.0};
  if (mark.verdict == Verdict::tie) return {0.0, 0.62, 0.25};
  return {0.86, 0.1, 0.1};
}

FrameLine frame_line(const Mark& mark) {
  switch (mark.verdict) {
    case Verdict::tie:
      return FrameLine::solid;
    case Verdict::mismatch:
      return FrameLine::dashed;
    case Verdict::unchecked:
      return FrameLine::dotted;
  }
  return FrameLine::dotted;
}

std::string mark_label(const Mark& mark) {
  switch (mark.verdict) {
    case Verdict::tie:
      return "\u2713";
    case Verdict::mismatch:
      // Without a difference the sign stands alone, with no trailing space to widen the label.
      return mark.difference.empty() ? "\u2260" : "\u2260 " + mark.difference;
    case Verdict::unchecked:
      return "?";
  }
  return "?";
}

std::string mark_note(const Mark& mark) {
  // A check taken back because a figure it rests on could not be read from
  // the page's picture: what the rows seemed to add to proves nothing.
  if (mark.verdict == Verdict::unchecked)
    return "Not checked: a figure of this total or of its rows could not be read from the page's picture.";
  const std::string both = "Printed " + mark.printed + " \u00B7 rows add to " + mark.computed;
  if (mark.verdict == Verdict::tie) {
    if (mark.rounding) return both + ": within rounding, which the document says its amounts are.";
    return "Checked: the rows add to " + mark.printed + ", as printed.";
  }
  if (mark.rounding) return both + ": off by rounding only, but the document does not say its amounts are rounded.";
  return both + ": they do not agree.";
}

}  // namespace pallix::engine
