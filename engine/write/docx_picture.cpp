/*
 * Turns a picture's number and placement into the names and markup that put it in a Word package.
 * The part name, the relationship id and the drawing id all come from the same zero-based `n` plus
 * one, so the writer must pass the same `n` for the paragraph, the relationship and the stored
 * bytes.
 */
#include "write/docx_picture.h"

#include <algorithm>
#include <cmath>

namespace pallix::engine {
namespace {

// An inch is 914400 EMU or 72 points, hence 12700 EMU to a point.
constexpr double emu_per_point = 12700;

// Sizes below one point are raised to one, so an extent is never zero or negative: 0 gives
// "12700", 72 gives "914400".
std::string emu(double points) { return std::to_string(std::lround(std::max(1.0, points) * emu_per_point)); }

}  // namespace

// The extensions must stay among those the content types declare by default, jpeg and png; any
// format other than jpeg is named .png.
std::string picture_part_name(const PagePicture& picture, std::size_t n) {
  return "media/picture" + std::to_string(n + 1) + (picture.format == PictureFormat::jpeg ? ".jpeg" : ".png");
}

std::string picture_relationship_id(std::size_t n) { return "rIdPicture" + std::to_string(n + 1); }

void append_picture_paragraph(std::string& out, std::size_t n, const PicturePlace& place) {
  const std::string id = std::to_string(n + 1);
  const std::string cx = emu(place.width_points), cy = emu(place.height_points);
  out += "<w:p><w:pPr><w:spacing w:before=\"" + std::to_string(std::max(0L, place.space_before_twips)) +
         "\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
  // A zero or negative indent writes no element, which leaves the picture at the margin.
  if (place.indent_twips > 0) out += "<w:ind w:left=\"" + std::to_string(place.indent_twips) + "\"/>";
  // A one-point paragraph mark: the line is as high as the picture, no higher.
  out += "<w:rPr><w:sz w:val=\"2\"/></w:rPr></w:pPr>";
  out += "<w:r><w:rPr><w:sz w:val=\"2\"/></w:rPr><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
         "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + id + "\" name=\"Picture " + id + "\"/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
         "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"Picture " + id + "\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"" + picture_relationship_id(n) + "\"/><a:stretch><a:fillRect/></a:stretch>"
         "</pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/>"
         "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
         "</wp:inline></w:drawing></w:r></w:p>";
}

}  // namespace pallix::engine
