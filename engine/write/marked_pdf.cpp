#include "write/marked_pdf.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "write/atomic_file.h"
#include "write/checks_summary.h"
#include "write/mark_annotation.h"
#include "write/output_signature.h"

namespace pallix::engine {
namespace {

// A page smaller than this either way has no room for the list of checks; the list takes the document's
// last page size but never below this.
constexpr double kSmallestListPage = 144.0;
// Letter, for a last page whose size cannot be read.
constexpr double kFallbackWidth = 612.0, kFallbackHeight = 792.0;

// The part of the page a reader shows, in the PDF's own space.
Box visible_box(QPDFPageObjectHelper& page) {
  QPDFObjectHandle box = page.getCropBox();
  if (!box.isRectangle()) return {-1e300, -1e300, 1e300, 1e300};
  const auto r = box.getArrayAsRectangle();
  return {std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx), std::max(r.lly, r.ury)};
}

// Width and height of the last page as a reader shows it, turned by its /Rotate.
std::pair<double, double> shown_size(QPDFPageObjectHelper& page) {
  const Box box = visible_box(page);
  double width = box.width(), height = box.height();
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0 || width > 14400 || height > 14400)
    return {kFallbackWidth, kFallbackHeight};
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  if (rotate.isInteger() && ((rotate.getIntValue() % 180) + 180) % 180 == 90) std::swap(width, height);
  return {std::max(width, kSmallestListPage), std::max(height, kSmallestListPage)};
}

// The copy is ours to add to: the list of checks goes after the document's own pages.
void append_summary(QPDF& pdf, const ConvertedDocument& doc, QPDFPageObjectHelper& last) {
  const auto [width, height] = shown_size(last);
  QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
  fonts.replaceKey(kSummaryRegular, standard_font(pdf, "/Helvetica"));
  fonts.replaceKey(kSummaryBold, standard_font(pdf, "/Helvetica-Bold"));
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", fonts);
  QPDFPageDocumentHelper pages(pdf);
  for (const std::string& content : checks_summary_pages(doc, width, height)) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, width, height)));
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", pdf.newStream(content));
    pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  }
}

// How far above and below a total printed text is looked for that its label could cover, in points.
constexpr double kLabelBand = 12.0;

// What the page prints around a total, cells and lines alike, which its label should not cover; the
// total's own cell and a sign printed with it are not in the way.
std::vector<Box> print_around(const ConvertedDocument& doc, const Mark& mark) {
  std::vector<Box> out;
  auto consider = [&](const Box& box, const std::string& text) {
    const bool own = box.x0 < mark.box.x1 && mark.box.x0 < box.x1 && box.y0 < mark.box.y1 && mark.box.y0 < box.y1;
    const bool near = box.y0 < mark.box.y1 + kLabelBand && mark.box.y0 - kLabelBand < box.y1;
    if (!text.empty() && !box.empty() && near && !own) out.push_back(box);
  };
  for (const Table& table : doc.tables) {
    if (table.page != mark.page) continue;
    for (const Row& row : table.rows)
      for (const Cell& cell : row.cells) consider(cell.box, cell.text);
  }
  for (const TextLine& line : doc.text)
    if (line.page == mark.page) consider(line.box, line.text);
  return out;
}

// A fresh array per page: an /Annots array shared between pages would otherwise
// carry one page's marks onto the others.
void add_annotations(QPDFObjectHandle page, const std::vector<QPDFObjectHandle>& added) {
  std::vector<QPDFObjectHandle> all;
  if (QPDFObjectHandle existing = page.getKey("/Annots"); existing.isArray()) all = existing.getArrayAsVector();
  all.insert(all.end(), added.begin(), added.end());
  page.replaceKey("/Annots", QPDFObjectHandle::newArray(all));
}

// qpdf's writer hands its output to a pipeline; this one passes it on to the
// sink and stops the writer at the first byte the disk does not take.
class SinkPipeline : public Pipeline {
 public:
  explicit SinkPipeline(ByteSink& out) : Pipeline("marked copy", nullptr), out_(out) {}
  void write(unsigned char const* data, size_t len) override {
    if (auto written = out_.write({reinterpret_cast<const char*>(data), len}); !written)
      throw std::runtime_error(written.error());
  }
  void finish() override {}

 private:
  ByteSink& out_;
};

// Pallix produced this copy: a later run may replace it, until a PDF editor saves it as its own.
void sign(QPDF& pdf) {
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(std::string(kWrittenBy)));
}

// Files up to this size are parsed from memory. Adding the first object makes
// qpdf resolve every object of the file, one seek and read each when it reads
// from disk: on a 4 MB statement of 5,500 objects that took longer than
// reading its pages. Held whole, a file costs its size in memory for as long
// as it is copied; a larger one is read from disk as before.
constexpr std::uintmax_t kLargestFileHeldWhole = 64u << 20;

// The file's bytes, when it is small enough to hold and can be read whole;
// empty otherwise, and qpdf reads it from disk.
std::string bytes_to_hold(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kLargestFileHeldWhole) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

std::expected<void, std::string> write_copy(const ConvertedDocument& doc, ByteSink& out) {
  const std::string held = bytes_to_hold(doc.source_path);  // outlives `pdf`, which reads from it
  QPDF pdf;
  pdf.setSuppressWarnings(true);  // repairs are qpdf's business; standard output carries only the answer
  if (held.empty()) {
    pdf.processFile(doc.source_path.c_str());
  } else {
    pdf.processMemoryFile(doc.source_path.c_str(), held.data(), held.size());
  }
  // Marks are notes added to the document; a file whose author forbids adding
  // them is not copied with them, even though it opened without a password.
  if (!pdf.allowModifyAnnotation())
    return std::unexpected(std::string("its author does not allow notes to be added to it"));
  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
  if (static_cast<int>(pages.size()) != doc.pages) {
    return std::unexpected(
        "its pages could not be matched with the pages that were read, so the marks could "
        "land on the wrong page");
  }

  std::vector<std::vector<QPDFObjectHandle>> per_page(pages.size());
  const LabelFonts fonts = label_fonts(pdf);
  int serial = 0;
  for (const TableCheck& check : doc.checks) {
    for (const Mark& mark : check.marks) {
      if (mark.page < 1 || mark.page > doc.pages) continue;
      const auto index = static_cast<std::size_t>(mark.page - 1);
      const MarkPlace place{pages[index].getObjectHandle(),
                            index < doc.page_to_pdf.size() ? doc.page_to_pdf[index] : Transform{},
                            visible_box(pages[index]), print_around(doc, mark)};
      QPDFObjectHandle annotation = mark_annotation(pdf, place, mark, fonts, serial + 1);
      if (annotation.isNull()) continue;
      ++serial;
      per_page[index].push_back(annotation);
    }
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!per_page[i].empty()) add_annotations(pages[i].getObjectHandle(), per_page[i]);
  }
  // An author who forbids putting pages into the document keeps it as it is, bar the notes.
  if (!pages.empty() && pdf.allowModifyAssembly()) append_summary(pdf, doc, pages.back());

  // The writer keeps the file's own encryption and permissions by default: a
  // document its author protected against changes stays protected in its copy.
  sign(pdf);
  SinkPipeline pipeline(out);
  QPDFWriter writer(pdf);
  writer.setOutputPipeline(&pipeline);
  writer.write();
  return {};
}

}  // namespace

std::expected<void, std::string> write_marked_pdf(const ConvertedDocument& doc, ByteSink& out) {
  try {
    return write_copy(doc, out);
  } catch (const std::bad_alloc&) {
    return std::unexpected(std::string("there was not enough memory to copy it"));
  } catch (const std::exception& e) {
    return std::unexpected(std::string("the PDF could not be copied: ") + e.what());
  }
}

std::expected<void, std::string> write_marked_pdf(const ConvertedDocument& doc, const std::string& path) {
  return write_new_file(path, [&](ByteSink& out) { return write_marked_pdf(doc, out); });
}

}  // namespace pallix::engine
