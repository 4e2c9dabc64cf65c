// One WordprocessingML paragraph of text, the way both the page flow and the
// table cells write them.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

struct ParagraphLook {
  long indent_twips = 0;        // from the left margin; ignored for right-to-left text
  const char* align = nullptr;  // "right", "center", or null for the default
  bool bold = false;
};

// Whether `text` reads right to left: its first letter is Hebrew or Arabic.
// Digits and punctuation do not decide.
bool text_reads_right_to_left(std::string_view text);

// <w:p> with one run of `text` (none when empty); a right-to-left text gets a
// right-to-left paragraph and run, so Word lays it out from the right.
void append_paragraph(std::string& out, std::string_view text, const ParagraphLook& look = {});

}  // namespace pallix::engine
