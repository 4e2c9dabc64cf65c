/*
 * Writes a converted document as a zipped Word package. The body is generated first, because that
 * step also fills the list of header and footer parts and the list of pictures kept; content
 * types, relationships, part names and media entries are then all derived from those two lists. A
 * part's or picture's position in its list is its number everywhere, so neither list may be
 * reordered or shortened once the body is built. One overload writes to a sink, and the other
 * wraps it to write to a path.
 */
#include "write/docx_writer.h"

#include <string_view>

#include "write/atomic_file.h"
#include "write/docx_body.h"
#include "write/docx_picture.h"
#include "write/docx_styles.h"
#include "write/document_fonts.h"
#include "write/output_signature.h"
#include "write/zip_package.h"

namespace pallix::engine {
namespace {

constexpr std::string_view xml_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Headers and footers share one numbering, by position in the list: a header followed by a footer
// gives header1.xml and footer2.xml. The content types, the relationships and the stored entry all
// call this, so the three names agree.
std::string edge_part_name(const EdgePart& part, std::size_t n) {
  return std::string(part.footer ? "footer" : "header") + std::to_string(n + 1) + ".xml";
}

// The default for .xml is plain application/xml, so each header and footer needs its own override
// for Word to know what it is.
std::string edge_overrides(const std::vector<EdgePart>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out += "<Override PartName=\"/word/" + edge_part_name(parts[i], i) +
           "\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." +
           (parts[i].footer ? "footer" : "header") + "+xml\"/>";
  }
  return out;
}

// The content types, the package's link to its main part, that part and its styles.
std::string content_types(const std::vector<EdgePart>& parts) {
  return std::string(xml_declaration) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
         "<Default Extension=\"png\" ContentType=\"image/png\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         + edge_overrides(parts) +
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "</Types>";
}

std::string package_relationships() {
  return std::string(xml_declaration) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
         "Target=\"docProps/core.xml\"/>"
         "</Relationships>";
}

// `n` indexes `kept`, and the id matches the one the drawing's `r:embed` names. The target is
// relative to the word folder, where the media is stored.
std::string picture_relationship(const std::vector<const PagePicture*>& kept, std::size_t n) {
  return "<Relationship Id=\"" + picture_relationship_id(n) +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" Target=\"" +
         picture_part_name(*kept[n], n) + "\"/>";
}

// The document's links to its styles, headers, footers and the pictures of its body.
std::string document_relationships(const std::vector<EdgePart>& parts, const std::vector<const PagePicture*>& kept) {
  std::string out = std::string(xml_declaration) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                    "Target=\"styles.xml\"/>";
  // Relationship ids are looked up in the part that uses them, so pictures shown in a header or
  // footer are marked here and left out of the document's own links. With three kept and number 1
  // in a header, the document links 0 and 2.
  std::vector<bool> in_edges(kept.size(), false);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    out += "<Relationship Id=\"" + parts[i].id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           (parts[i].footer ? "footer" : "header") + "\" Target=\"" + edge_part_name(parts[i], i) + "\"/>";
    // The numbers index `in_edges` unchecked, so each must be below `kept.size()`.
    for (std::size_t n : parts[i].pictures) in_edges[n] = true;
  }
  for (std::size_t n = 0; n < kept.size(); ++n)
    if (!in_edges[n]) out += picture_relationship(kept, n);
  return out + "</Relationships>";
}

// A header's or footer's links to the pictures it shows.
std::string edge_relationships(const EdgePart& part, const std::vector<const PagePicture*>& kept) {
  // Two parts may show the same picture: each gets its own link, with the same id, to the one
  // stored file.
  std::string out = std::string(xml_declaration) +
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (std::size_t n : part.pictures) out += picture_relationship(kept, n);
  return out + "</Relationships>";
}

// Saved last by Pallix: a later run may replace this document, until a person saves it.
std::string core_properties() {
  const std::string by(kWrittenBy);
  return std::string(xml_declaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
         "<dc:creator>" +
         by + "</dc:creator><cp:lastModifiedBy>" + by + "</cp:lastModifiedBy></cp:coreProperties>";
}

// `parts` and `kept` are outputs, filled while the body is appended. The root declares only the w,
// r and wp prefixes; the picture markup declares a and pic itself.
std::string document(const ConvertedDocument& doc, WordLayout layout, const DocumentFonts& fonts,
                     std::vector<EdgePart>& parts, const std::vector<PagePicture>& pictures,
                     std::vector<const PagePicture*>& kept) {
  std::string out(xml_declaration);
  out +=
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><w:body>";
  append_docx_body(out, doc, layout, fonts, parts, pictures, kept);
  out += "</w:body></w:document>";
  return out;
}

}  // namespace

std::expected<void, std::string> write_docx(const ConvertedDocument& doc, ByteSink& out, WordLayout layout,
                                            const std::vector<PagePicture>& pictures) {
  const DocumentFonts fonts = document_fonts(doc);
  std::vector<EdgePart> parts;
  // Pointers, not copies: the pictures they refer to must stay alive until their bytes have been
  // added to the package below.
  std::vector<const PagePicture*> kept;
  // Must come before the package entries, since the content types and relationships read the lists
  // this call fills.
  std::string body = document(doc, layout, fonts, parts, pictures, kept);
  ZipPackage package;
  package.add("[Content_Types].xml", content_types(parts));
  package.add("_rels/.rels", package_relationships());
  package.add("docProps/core.xml", core_properties());
  package.add("word/document.xml", std::move(body));
  package.add("word/_rels/document.xml.rels", document_relationships(parts, kept));
  package.add("word/styles.xml", docx_styles(fonts));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A relationships entry is written only for a header or footer that shows pictures. It must be
    // named after its part, as in word/_rels/header1.xml.rels, for the links to be found.
    if (!parts[i].pictures.empty())
      package.add("word/_rels/" + edge_part_name(parts[i], i) + ".rels", edge_relationships(parts[i], kept));
    package.add("word/" + edge_part_name(parts[i], i), std::move(parts[i].xml));
  }
  // Each kept picture is stored once, under the name its relationships point to.
  for (std::size_t n = 0; n < kept.size(); ++n) package.add("word/" + picture_part_name(*kept[n], n), kept[n]->bytes);
  // A failed save comes back as an error text with the cause appended, not as an exception.
  if (auto saved = package.save(out); !saved)
    return std::unexpected("could not save the Word document: " + saved.error());
  return {};
}

std::expected<void, std::string> write_docx(const ConvertedDocument& doc, const std::string& path, WordLayout layout,
                                            const std::vector<PagePicture>& pictures) {
  // The lambda hands the sink overload's result to `write_new_file`, so a failure in building or
  // saving the package is reported to the code that handles the file.
  return write_new_file(path, [&](ByteSink& out) { return write_docx(doc, out, layout, pictures); });
}

}  // namespace pallix::engine
