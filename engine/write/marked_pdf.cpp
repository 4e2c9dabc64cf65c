#include "write/marked_pdf.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "write/atomic_file.h"
#include "write/mark_note.h"
#include "write/output_signature.h"

namespace pallix::engine {
namespace {

// The box stands clear of the printed digits so it frames them without striking them.
constexpr double kMargin = 1.5;
constexpr double kLineWidth = 1.2;

// Content streams are read the same everywhere: no locale, no exponent.
std::string number(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::round(v * 100) / 100, std::chars_format::fixed, 2);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

QPDFObjectHandle real(double v) { return QPDFObjectHandle::newReal(v, 2); }

// Readers differ in how they draw an annotation without an appearance of its
// own; with one, every reader and every printer shows the same box.
QPDFObjectHandle appearance(QPDF& pdf, double width, double height, const Rgb& colour) {
  const double inset = kLineWidth / 2;
  const std::string content = number(colour.r) + " " + number(colour.g) + " " + number(colour.b) + " RG " +
                              number(kLineWidth) + " w " + number(inset) + " " + number(inset) + " " +
                              number(width - kLineWidth) + " " + number(height - kLineWidth) + " re S\n";
  QPDFObjectHandle stream = pdf.newStream(content);
  QPDFObjectHandle dict = stream.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, width, height)));
  dict.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
  return stream;
}

QPDFObjectHandle annotation(QPDF& pdf, const QPDFObjectHandle& page, const Box& rect, const Mark& mark, int serial) {
  const Rgb colour = mark_colour(mark);
  QPDFObjectHandle border = QPDFObjectHandle::newDictionary();
  border.replaceKey("/W", real(kLineWidth));
  border.replaceKey("/S", QPDFObjectHandle::newName("/S"));
  QPDFObjectHandle shown = QPDFObjectHandle::newDictionary();
  shown.replaceKey("/N", pdf.makeIndirectObject(appearance(pdf, rect.width(), rect.height(), colour)));

  QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
  a.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  a.replaceKey("/Subtype", QPDFObjectHandle::newName("/Square"));
  a.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(rect.x0, rect.y0, rect.x1, rect.y1)));
  a.replaceKey("/C", QPDFObjectHandle::newArray({real(colour.r), real(colour.g), real(colour.b)}));
  a.replaceKey("/BS", border);
  a.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(mark_note(mark)));
  a.replaceKey("/T", QPDFObjectHandle::newUnicodeString("Pallix"));
  a.replaceKey("/NM", QPDFObjectHandle::newString("pallix-total-" + std::to_string(serial)));
  a.replaceKey("/F", QPDFObjectHandle::newInteger(4));  // printed with the page
  a.replaceKey("/P", page);
  a.replaceKey("/AP", shown);
  return pdf.makeIndirectObject(a);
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

std::expected<void, std::string> write_copy(const ConvertedDocument& doc, ByteSink& out) {
  QPDF pdf;
  pdf.setSuppressWarnings(true);  // repairs are qpdf's business; standard output carries only the answer
  pdf.processFile(doc.source_path.c_str());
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
  int serial = 0;
  for (const TableCheck& check : doc.checks) {
    for (const Mark& mark : check.marks) {
      if (mark.page < 1 || mark.page > doc.pages) continue;
      const auto index = static_cast<std::size_t>(mark.page - 1);
      const Transform to_pdf = index < doc.page_to_pdf.size() ? doc.page_to_pdf[index] : Transform{};
      const Box on_page = to_pdf.map(mark.box);
      const Box rect{on_page.x0 - kMargin, on_page.y0 - kMargin, on_page.x1 + kMargin, on_page.y1 + kMargin};
      if (!std::isfinite(rect.x0) || !std::isfinite(rect.y0) || !std::isfinite(rect.x1) || !std::isfinite(rect.y1))
        continue;
      per_page[index].push_back(annotation(pdf, pages[index].getObjectHandle(), rect, mark, ++serial));
    }
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (!per_page[i].empty()) add_annotations(pages[i].getObjectHandle(), per_page[i]);
  }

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
