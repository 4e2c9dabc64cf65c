/*
 * Trims white space from both ends of a text by comparing it with whole UTF-8 sequences from a
 * table, one character per step; the result is a view into the caller's text, not a copy.
 */
#include "white_space.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace pallix::bookmarks {
namespace {

// Every character with the White_Space property, as UTF-8.
constexpr std::array<std::string_view, 25> kWhiteSpace = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

// Gives the byte length of the white-space character in front, or 0, which ends the caller's loop:
// a leading "\xE2\x80\x83" gives 3.
std::size_t leading(std::string_view text) {
  for (auto ws : kWhiteSpace)
    if (text.starts_with(ws)) return ws.size();
  return 0;
}

std::size_t trailing(std::string_view text) {
  for (auto ws : kWhiteSpace)
    if (text.ends_with(ws)) return ws.size();
  return 0;
}

}  // namespace

// Text of white space alone is used up by the first loop, so the second stops at once.
std::string_view trim_white_space(std::string_view text) {
  while (std::size_t n = leading(text)) text.remove_prefix(n);
  while (std::size_t n = trailing(text)) text.remove_suffix(n);
  return text;
}

}  // namespace pallix::bookmarks
