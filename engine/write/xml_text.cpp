/*
 * Passes text through valid_utf8, then appends it byte by byte, replacing the characters that
 * markup would misread.
 */
#include "write/xml_text.h"

#include "write/excel_text.h"

namespace pallix::engine {

void append_xml_text(std::string& out, std::string_view text) {
  const std::string valid = valid_utf8(text);
  out.reserve(out.size() + valid.size());
  for (char c : valid) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
      case '\n':
      case '\r':
        out += ' ';
        break;
      default:
        // Without the cast, bytes of multi-byte characters would be negative where char is signed,
        // and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
}

}  // namespace pallix::engine
