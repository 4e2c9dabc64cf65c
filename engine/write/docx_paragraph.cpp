#include "write/docx_paragraph.h"

#include "text/utf8.h"
#include "write/xml_text.h"

namespace pallix::engine {

bool text_reads_right_to_left(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = next_code_point(text, i);
    if ((cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF)) {
      return true;
    }
    const bool ascii_letter = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    // Letters of other left-to-right scripts; Latin-1's symbols, general
    // punctuation, arrows and the like stay neutral.
    const bool other_letter = cp >= 0x00C0 && cp != 0x00D7 && cp != 0x00F7 && !(cp >= 0x2000 && cp <= 0x2BFF) &&
                              !(cp >= 0x3000 && cp <= 0x303F) && !(cp >= 0xFF00 && cp <= 0xFF20) && cp != 0xFFFD;
    if (ascii_letter || other_letter) return false;
  }
  return false;
}

void append_paragraph(std::string& out, std::string_view text, const ParagraphLook& look) {
  const bool rtl = text_reads_right_to_left(text);
  const bool indent = look.indent_twips > 0 && !rtl;
  out += "<w:p>";
  if (rtl || indent || look.align != nullptr) {
    // The schema fixes the order: bidi, then ind, then jc.
    out += "<w:pPr>";
    if (rtl) out += "<w:bidi/>";
    if (indent) out += "<w:ind w:left=\"" + std::to_string(look.indent_twips) + "\"/>";
    if (look.align != nullptr) out += std::string("<w:jc w:val=\"") + look.align + "\"/>";
    out += "</w:pPr>";
  }
  if (!text.empty()) {
    out += "<w:r>";
    if (look.bold || rtl) {
      out += "<w:rPr>";
      if (look.bold) out += "<w:b/>";
      if (rtl) out += "<w:rtl/>";
      out += "</w:rPr>";
    }
    out += "<w:t xml:space=\"preserve\">";
    append_xml_text(out, text);
    out += "</w:t></w:r>";
  }
  out += "</w:p>";
}

}  // namespace pallix::engine
