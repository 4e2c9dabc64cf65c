// Cell text as a workbook can hold it: valid XML characters, the workbook's own
// escape syntax neutralised, and the per-cell length limit respected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::engine {

// A cell holds at most this many characters.
inline constexpr std::size_t max_cell_chars = 32767;

// Valid UTF-8 with every character a workbook may contain: broken byte
// sequences and the non-characters U+FFFE/U+FFFF become U+FFFD.
std::string valid_utf8(std::string_view text);

// `text` made safe to store: valid_utf8, and a literal "_x0041_" written so that
// it reads back as itself instead of as the character it would encode.
// The result may exceed max_cell_chars; see split_into_cells.
std::string to_cell_text(std::string_view text);

// to_cell_text cut into pieces that each fit one cell, never inside a character
// or an escape; one piece for an ordinary text, none for an empty one.
std::vector<std::string> split_into_cells(std::string_view text);

// Width of `text` in the unit column widths use: one per character, two for
// East Asian wide characters.
std::size_t display_width(std::string_view text);

}  // namespace pallix::engine
