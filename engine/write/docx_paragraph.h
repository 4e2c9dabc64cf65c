// One WordprocessingML paragraph of text, the way both the page flow and the
// table cells write them.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

struct ParagraphLook {
  long indent_twips = 0;        // from the left margin; ignored for right-to-left text
  long first_line_twips = 0;    // more (or, negative, less) indent on the first line
  long right_indent_twips = 0;  // from the right margin; negative runs into it
  long space_before_twips = 0;
  long line_twips = 0;          // exact line pitch; 0: the style's
  int half_points = 0;          // font size; 0: the style's
  const char* style = nullptr;  // paragraph style id ("Heading1"), or null for Normal
  const char* font = nullptr;   // the run's font family, or null for the style's
  const char* align = nullptr;  // "right", "center", "both", or null for the default
  bool bold = false;
  bool column_break = false;  // the paragraph starts the next column of its section
  bool keep_spaces = false;   // spaces do not break a line (amounts)
  std::string_view label{};   // a list's number or bullet, set before the text with a tab
  int width_percent = 0;      // letters narrowed to this share of their width; 0: as the font sets them
};

// Whether `text` reads right to left: its first letter is Hebrew or Arabic.
// Digits and punctuation do not decide.
bool text_reads_right_to_left(std::string_view text);

// <w:p> with one run of `text` (none when empty); a right-to-left text gets a
// right-to-left paragraph and run, so Word lays it out from the right.
// `section` is appended inside the paragraph's properties: the section it ends.
void append_paragraph(std::string& out, std::string_view text, const ParagraphLook& look = {},
                      std::string_view section = {});

}  // namespace pallix::engine
