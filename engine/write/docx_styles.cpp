/*
 * Assembles the styles part as one string: document defaults, Normal, three headings, the default
 * table style and the bordered one based on it. The body font and size go into both the defaults
 * and Normal, and the headings inherit the font through Normal while setting their own size.
 */
#include "write/docx_styles.h"

#include "write/xml_text.h"

namespace pallix::engine {
namespace {

// The family is set for `cs` as well as the Latin slots, because Word takes the font of Hebrew and
// Arabic runs from there.
std::string run_fonts(const char* family) {
  std::string out = "<w:rFonts w:ascii=\"";
  append_xml_text(out, family);
  out += "\" w:hAnsi=\"";
  append_xml_text(out, family);
  out += "\" w:cs=\"";
  append_xml_text(out, family);
  return out + "\"/>";
}

// Word reads `szCs` for complex scripts and `sz` for the rest, so both carry the value. The unit
// is half a point: 22 is 11-point text.
std::string size(int half_points) {
  const std::string value = std::to_string(half_points);
  return "<w:sz w:val=\"" + value + "\"/><w:szCs w:val=\"" + value + "\"/>";
}

// Outline levels count from zero, so level 1 writes `Heading1` with outline level 0. `keepNext`
// holds a heading on the page of the paragraph after it.
std::string heading(int level, int half_points) {
  const std::string n = std::to_string(level);
  return "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + n + "\"><w:name w:val=\"heading " + n +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
         "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"" +
         std::to_string(level - 1) + "\"/></w:pPr><w:rPr><w:b/><w:bCs/>" + size(half_points) + "</w:rPr></w:style>";
}

}  // namespace

// Carlito and Caladea share their letter widths with Calibri and Cambria, so lines break much as
// they did in the source font. Sans, and any value without a case, ends at the last return.
const char* reader_font(FontFace face) {
  switch (face) {
    case FontFace::serif:
      return "Liberation Serif";
    case FontFace::mono:
      return "Liberation Mono";
    case FontFace::calibri:
      return "Carlito";
    case FontFace::cambria:
      return "Caladea";
    case FontFace::sans:
      break;
  }
  return "Liberation Sans";
}

std::string docx_styles(const DocumentFonts& fonts) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr>" +
      run_fonts(reader_font(fonts.face)) + size(fonts.body_half_points) +
      "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
      "</w:pPr></w:pPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/>"
      "<w:rPr>" +
      run_fonts(reader_font(fonts.face)) + size(fonts.body_half_points) + "</w:rPr></w:style>";
  // All three headings are written whatever `heading_levels` says; the array counts from zero, so
  // level 1 takes entry 0.
  for (int level = 1; level <= 3; ++level) out += heading(level, fonts.heading_half_points[level - 1]);
  out += "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
         "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
         "<w:left w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
         "</w:tblCellMar></w:tblPr></w:style>";
  // The 40-twip side margins below are 2 points, the same as `cell_pad_points` in docx_table.cpp,
  // which uses it for column widths and the table indent. Change both together.
  out += std::string("<w:style w:type=\"table\" w:styleId=\"") + kTableStyle +
         "\"><w:name w:val=\"Pallix Table\"/><w:basedOn w:val=\"TableNormal\"/><w:tblPr><w:tblBorders>";
  // Border widths are in eighths of a point, so 4 is a half-point line.
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
    out += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"BFBFBF\"/>";
  out += "</w:tblBorders><w:tblCellMar><w:left w:w=\"40\" w:type=\"dxa\"/><w:right w:w=\"40\" w:type=\"dxa\"/>"
         "</w:tblCellMar></w:tblPr></w:style></w:styles>";
  return out;
}

}  // namespace pallix::engine
