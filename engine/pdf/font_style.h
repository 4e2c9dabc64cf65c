// Bold and italic as a reader sees them, from what a PDF font says about itself.
#pragma once

#include <string_view>

#include "model/font_face.h"

namespace pallix::engine {

struct FontStyle {
  bool bold = false;
  bool italic = false;
  FontFace face = FontFace::sans;
};

// `name` is the font's base name ("ABCDEF+Arial-BoldItalicMT"); `flag_bold` and
// `flag_italic` are its descriptor flags; `weight` its declared weight (100..900),
// or 0 when the font declares none.
FontStyle font_style(std::string_view name, bool flag_bold, bool flag_italic, int weight);

// The face of a font by its name ("Times", "Courier", "Calibri"), else by its
// descriptor's serif and fixed-width flags.
FontFace font_face(std::string_view name, bool flag_serif, bool flag_fixed);

}  // namespace pallix::engine
