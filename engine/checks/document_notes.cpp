// What a document says about the precision of its amounts.
#include "checks/tie_out.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

bool is_latin_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFF); }

// `part` in `text`, not inside a longer word when it starts with a letter
// ("surrounding" does not mention rounding).
bool contains(std::u32string_view text, std::u32string_view part) {
  for (size_t at = text.find(part); at != std::u32string_view::npos; at = text.find(part, at + 1)) {
    if (at == 0 || !is_latin_letter(part.front()) || !is_latin_letter(text[at - 1])) return true;
  }
  return false;
}

// Whole-word tokens such as "eurbn", "$m", "'000" that mark a scaled column.
bool is_scale_token(std::u32string_view w) {
  for (std::u32string_view currency : {U"eur", U"usd", U"gbp", U"ecu", U"chf", U"jpy", U"€", U"$", U"£", U"¥"}) {
    if (w.starts_with(currency)) {
      const auto rest = w.substr(currency.size());
      if (rest == U"bn" || rest == U"m" || rest == U"mn" || rest == U"k" || rest == U"000" || rest == U"000s" ||
          rest == U"000's" || rest == U"'000" || rest == U"’000" || rest == U"mio" || rest == U"mrd")
        return true;
    }
  }
  // A bare "000" is the tail of "12,000", not a unit.
  return w == U"bn" || w == U"mn" || w == U"mln" || w == U"mio" || w == U"mrd" || w == U"tsd" || w == U"'000" ||
         w == U"’000" || w == U"'000s";
}

}  // namespace

void DocumentNotes::scan(std::string_view line) {
  if (rounded) return;
  auto decoded = decode_utf8(line);
  if (!decoded) return;
  std::u32string lower;
  for (char32_t c : *decoded) lower.push_back(c >= U'A' && c <= U'Z' ? c + 32 : c);

  static constexpr std::u32string_view kPhrases[] = {
      U"rounded", U"rounding", U"in thousands", U"in millions", U"in billions", U"thousands of", U"millions of",
      U"billions of", U"in '000", U"in ’000", U"(000)", U"(000s)", U"(000's)", U"$000", U"€000", U"£000", U"000's",
      U"in 1000 ", U"in 1,000 ", U"in 1.000 ", U"in 1 000 ", U"in 1000)", U"in 1,000)", U"(1000 ", U"x 1000", U"× 1000",
      // Other languages the statements come in.
      U"arrondi", U"en milliers", U"en millions", U"gerundet", U"rundungsdifferenz", U"in tausend", U"in millionen",
      U"tsd.", U"redondeo", U"en miles", U"en millones", U"単位：千", U"単位:千", U"単位：百万", U"単位:百万", U"千円",
      U"百万円", U"四捨五入", U"切り捨て", U"بالآلاف", U"بالالاف", U"بالملايين", U"באלפי", U"במיליוני", U"עיגול"};
  for (auto phrase : kPhrases) {
    if (contains(lower, phrase)) {
      rounded = true;
      return;
    }
  }
  // Scale written as a unit: "EURbn", "$m", "(Ecu 000)".
  std::u32string token;
  for (char32_t c : lower + U' ') {
    if (c == U' ' || c == U'(' || c == U')' || c == U',' || c == U';' || c == U'/' || c == U':') {
      if (!token.empty() && is_scale_token(token)) {
        rounded = true;
        return;
      }
      token.clear();
    } else {
      token.push_back(c);
    }
  }
}

}  // namespace pallix::engine
