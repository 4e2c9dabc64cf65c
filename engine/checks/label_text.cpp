#include "checks/label_text.h"

#include <algorithm>

#include "amounts/invisible_marks.h"
#include "checks/arabic_letters.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// Tatweel only stretches a word; it is not a letter.
bool is_invisible(char32_t c) { return is_invisible_mark(c) || c == 0x0640; }

bool is_letter_or_digit(char32_t c) {
  if (c >= U'0' && c <= U'9') return true;
  if (c >= U'a' && c <= U'z') return true;
  if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return true;  // Latin with accents
  if (c >= 0x0370 && c <= 0x052F) return true;                         // Greek, Cyrillic
  if (c >= 0x05D0 && c <= 0x05EA) return true;                         // Hebrew letters
  if (c >= 0x0620 && c <= 0x064A) return true;                         // Arabic letters
  if (c >= 0x0660 && c <= 0x06FF) return true;
  if (c >= 0x3040 && c <= 0x30FF) return true;  // kana
  if (c >= 0x3400 && c <= 0x9FFF) return true;  // CJK ideographs
  return false;
}

char32_t fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x0391 && c <= 0x03A9) return c + 32;  // Greek capitals
  if (c >= 0x0410 && c <= 0x042F) return c + 32;  // Cyrillic capitals
  switch (c) {
    case 0x0623:
    case 0x0625:
    case 0x0622:
    case 0x0671:
      return 0x0627;  // alef with hamza/madda -> alef
    default:
      return c;
  }
}

bool is_filler(std::u32string_view w) {
  static constexpr std::u32string_view kFiller[] = {
      U"total",     U"totals", U"subtotal", U"sub", U"grand",   U"net",       U"for",       U"of",    U"the",
      U"and",       U"all",    U"in",       U"on",  U"a",       U"an",        U"de",        U"des",   U"du",
      U"la",        U"le",     U"les",      U"der", U"die",     U"das",       U"und",       U"summe", U"gesamt",
      U"insgesamt", U"sous",   U"totaux",   U"et",  U"rounded", U"sub-total", U"sous-total"};
  return std::find(std::begin(kFiller), std::end(kFiller), w) != std::end(kFiller);
}

}  // namespace

std::u32string normalise_label(std::string_view text) {
  const auto decoded = decode_utf8(text);
  if (!decoded) return {};
  const std::u32string letters = unshape_arabic(*decoded);
  std::u32string out;
  out.reserve(letters.size());
  for (size_t i = 0; i < letters.size(); ++i) {
    const char32_t c = fold(letters[i]);
    if (is_invisible(c)) continue;
    // Words run together when a PDF drops its spaces ("GrandTotal", "TotalEU-15"):
    // a capital after a small letter starts a new word.
    if (i > 0 && letters[i] >= U'A' && letters[i] <= U'Z' && letters[i - 1] >= U'a' && letters[i - 1] <= U'z')
      out.push_back(U' ');
    const bool between_letters = i > 0 && i + 1 < letters.size() && is_letter_or_digit(fold(letters[i - 1])) &&
                                 is_letter_or_digit(fold(letters[i + 1]));
    // Hyphens inside words stay ("sub-total", "non-current"); Hebrew abbreviation
    // marks stay ("סה״כ"). Everything else that is not a letter separates words.
    const bool joiner = (c == U'-' || c == 0x2010 || c == 0x05F4 || c == U'"' || c == 0x05F3) && between_letters;
    if (is_letter_or_digit(c) || joiner) {
      out.push_back(c == U'"' ? 0x05F4 : c == 0x2010 ? U'-' : c);
    } else if (!out.empty() && out.back() != U' ') {
      out.push_back(U' ');
    }
  }
  while (!out.empty() && out.back() == U' ') out.pop_back();
  return out;
}

std::u32string reversed(std::u32string_view text) { return std::u32string(text.rbegin(), text.rend()); }

std::vector<std::u32string> content_words(std::u32string_view normalised) {
  std::vector<std::u32string> words;
  size_t start = 0;
  while (start < normalised.size()) {
    size_t end = normalised.find(U' ', start);
    if (end == std::u32string_view::npos) end = normalised.size();
    std::u32string w(normalised.substr(start, end - start));
    start = end + 1;
    if (w.empty() || is_filler(w)) continue;
    // Plurals: "assets" and "asset" name the same thing.
    if (w.size() > 3 && w.back() == U's' && w[w.size() - 2] != U's' && w[0] < 0x80) w.pop_back();
    words.push_back(std::move(w));
  }
  return words;
}

}  // namespace pallix::engine
