/*
 * Works out how a font looks from its base name, with the descriptor's flags and weight as further
 * evidence. font_style needs only one hint to call a font bold or italic, while font_face takes
 * the first family that matches and turns to the flags when none does. The two are separate:
 * font_style leaves `face` at its default, and a caller that wants it sets it from font_face.
 */
#include "pdf/font_style.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pallix::engine {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, so each byte must arrive as
  // unsigned char.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool contains_any(const std::string& haystack, std::initializer_list<std::string_view> needles) {
  return std::ranges::any_of(needles, [&](std::string_view n) { return haystack.find(n) != std::string::npos; });
}

// The part of the name after the family: "Arial-BoldMT" -> "BoldMT". Style words
// such as "Black" are only trusted there, since families have names like "Blackadder".
std::string_view style_part(std::string_view name) {
  const auto plus = name.find('+');
  if (plus != std::string_view::npos) name.remove_prefix(plus + 1);
  const auto sep = name.find_last_of("-,");
  return sep == std::string_view::npos ? std::string_view{} : name.substr(sep + 1);
}

// "It" as a style abbreviation ("MinionPro-It", "MyriadPro-BoldIt", "Foo-ItMT"),
// not as the start of a longer word.
bool abbreviated_italic(std::string_view style) {
  for (std::size_t i = style.find("It"); i != std::string_view::npos; i = style.find("It", i + 1)) {
    const std::size_t after = i + 2;
    // In "ItMT" the M ends the abbreviation; in "Italic" the a rules it out, and the search for
    // "italic" catches that name instead. This needs the original case, so the lowered style will
    // not do.
    if (after == style.size() || !std::islower(static_cast<unsigned char>(style[after]))) return true;
  }
  return false;
}

}  // namespace

FontStyle font_style(std::string_view name, bool flag_bold, bool flag_italic, int weight) {
  const std::string whole = lower(name);
  const std::string_view style = style_part(name);
  const std::string style_lower = lower(style);

  FontStyle s;
  // A weight of 0 (none declared) fails this test and leaves the answer to the flag and the name.
  s.bold = flag_bold || weight >= 600 || contains_any(whole, {"bold", "semibold", "demibold"}) ||
           contains_any(style_lower, {"black", "heavy", "demi", "bd"});
  s.italic = flag_italic || contains_any(whole, {"italic", "oblique"}) || contains_any(style_lower, {"ital", "obl"}) ||
             abbreviated_italic(style);
  return s;
}

FontFace font_face(std::string_view name, bool flag_serif, bool flag_fixed) {
  const std::string whole = lower(name);
  if (contains_any(whole, {"calibri"})) return FontFace::calibri;
  if (contains_any(whole, {"cambria"})) return FontFace::cambria;
  if (contains_any(whole, {"courier", "mono", "consola", "lucidaconsole"})) return FontFace::mono;
  // Order matters: "DejaVuSansMono" has already gone to mono, and "Helvetica-Roman" stops here
  // before "roman" can make it serif.
  if (contains_any(whole, {"arial", "helvetica", "verdana", "tahoma", "sans", "calibri", "frutiger", "univers"}))
    return FontFace::sans;
  if (contains_any(whole, {"times", "serif", "georgia", "garamond", "roman", "minion", "palatino"}))
    return FontFace::serif;
  if (flag_fixed) return FontFace::mono;
  return flag_serif ? FontFace::serif : FontFace::sans;
}

}  // namespace pallix::engine
