/*
 * Turns one paragraph's text and look into WordprocessingML at the end of the caller's string. The
 * text's direction is settled first, because it shapes both the paragraph properties and the run
 * properties. Paragraph properties come next, then an optional column break, then a single run
 * with label and text. Nothing is kept between calls, so spacing and section ends depend wholly on
 * what the caller passes.
 */
#include "write/docx_paragraph.h"

#include <algorithm>

#include "text/utf8.h"
#include "write/xml_text.h"

namespace pallix::engine {

// The first letter with a direction decides; digits, spaces and punctuation are passed over. "12.
// שלום" is right-to-left, "A שלום" is not, and text without letters, or empty, counts as
// left-to-right.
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

void append_paragraph(std::string& out, std::string_view text, const ParagraphLook& look, std::string_view section) {
  const bool rtl = text_reads_right_to_left(text);
  // Right-to-left text drops the left indent, so that indent alone does not call for an indent
  // element. A negative right indent counts too: it lets a line run into the margin.
  const bool indent = (look.indent_twips > 0 && !rtl) || look.right_indent_twips != 0 || look.first_line_twips != 0;
  const bool spacing = look.space_before_twips > 0 || look.line_twips > 0;
  out += "<w:p>";
  if (look.style || rtl || indent || spacing || look.align || look.half_points > 0 || !section.empty()) {
    // The schema fixes the order: pStyle, bidi, spacing, ind, jc, rPr, sectPr.
    out += "<w:pPr>";
    if (look.style) out += std::string("<w:pStyle w:val=\"") + look.style + "\"/>";
    if (rtl) out += "<w:bidi/>";
    if (spacing) {
      // The space after is fixed at 0, so gaps come only from the space before and a caller's
      // running position down the page adds up.
      out += "<w:spacing w:before=\"" + std::to_string(std::max(0L, look.space_before_twips)) + "\" w:after=\"0\"";
      if (look.line_twips > 0) out += " w:line=\"" + std::to_string(look.line_twips) + "\" w:lineRule=\"exact\"";
      out += "/>";
    }
    if (indent) {
      out += "<w:ind w:left=\"" + std::to_string(rtl ? 0 : look.indent_twips) + "\" w:right=\"" +
             std::to_string(look.right_indent_twips) + "\"";
      if (look.first_line_twips > 0) out += " w:firstLine=\"" + std::to_string(look.first_line_twips) + "\"";
      // The attribute takes a positive amount, so the sign is turned: -360 is written as a hanging
      // indent of 360.
      if (look.first_line_twips < 0) out += " w:hanging=\"" + std::to_string(-look.first_line_twips) + "\"";
      out += "/>";
    }
    if (look.align != nullptr) out += std::string("<w:jc w:val=\"") + look.align + "\"/>";
    // The paragraph mark's size sets the height of an empty paragraph.
    if (look.half_points > 0) out += "<w:rPr><w:sz w:val=\"" + std::to_string(look.half_points) + "\"/></w:rPr>";
    // Goes in unescaped, so it must already be well-formed XML; the section ends with this
    // paragraph.
    out += section;
    out += "</w:pPr>";
  }
  // A run of its own, so that a spacer without text can still carry the break.
  if (look.column_break) out += "<w:r><w:br w:type=\"column\"/></w:r>";
  if (!text.empty()) {
    out += "<w:r>";
    if (look.bold || rtl || look.half_points > 0 || look.font || look.width_percent > 0) {
      // The schema fixes the order: rFonts, b, w, sz, szCs, rtl.
      out += "<w:rPr>";
      if (look.font) {
        const std::string family(look.font);
        out += "<w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family + "\" w:cs=\"" + family + "\"/>";
      }
      if (look.bold) out += "<w:b/>";
      if (look.width_percent > 0) out += "<w:w w:val=\"" + std::to_string(look.width_percent) + "\"/>";
      if (look.half_points > 0) {
        const std::string size = std::to_string(look.half_points);
        // Complex scripts such as Arabic and Hebrew take their size from szCs, so both are set.
        out += "<w:sz w:val=\"" + size + "\"/><w:szCs w:val=\"" + size + "\"/>";
      }
      if (rtl) out += "<w:rtl/>";
      out += "</w:rPr>";
    }
    if (!look.label.empty()) {
      out += "<w:t xml:space=\"preserve\">";
      append_xml_text(out, look.label);
      out += "</w:t><w:tab/>";
    }
    out += "<w:t xml:space=\"preserve\">";
    if (look.keep_spaces) {
      // A no-break space in place of each space: a figure is never split.
      std::string joined(text);
      // The no-break space is two bytes, so the search resumes past both: in "1 234" the space at
      // 1 is replaced and the search goes on at 3.
      for (std::size_t at = joined.find(' '); at != std::string::npos; at = joined.find(' ', at + 2))
        joined.replace(at, 1, "\xC2\xA0");
      append_xml_text(out, joined);
    } else {
      append_xml_text(out, text);
    }
    out += "</w:t></w:r>";
  }
  out += "</w:p>";
}

}  // namespace pallix::engine
