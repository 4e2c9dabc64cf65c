// What a marked total looks like in the checked copy of a PDF: its colour, the
// line of its frame, the short label beside it, and the sentence a reader sees
// on pointing at it.
#pragma once

#include <string>

#include "model/check.h"

namespace pallix::engine {

struct Rgb {
  double r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Green for a tie, red for a mismatch; amber wherever the difference is no more
// than rounding, as a tie within stated rounding is worth a second look too.
Rgb mark_colour(const Mark& mark);

// Colour alone is lost in grey print, so the frame's line says the verdict too.
enum class FrameLine { solid, dashed, dotted };

// Solid for a tie, dashed for a mismatch, dotted for a total nothing was compared with.
FrameLine frame_line(const Mark& mark);

// "✓" for a tie, "≠ 100" with the difference for a mismatch, "?" unchecked.
std::string mark_label(const Mark& mark);

// "Printed 3,250 · rows add to 3,150: they do not agree."
std::string mark_note(const Mark& mark);

}  // namespace pallix::engine
