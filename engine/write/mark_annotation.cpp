#include "write/mark_annotation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "write/latin_text.h"
#include "write/mark_note.h"
#include "write/mark_symbols.h"

namespace pallix::engine {
namespace {

// Clear space between the printed digits and the inside of the frame's line.
constexpr double kFramePadding = 2.0;
constexpr double kLineWidth = 1.2;
// Clear space between the frame's outside and its label.
constexpr double kLabelGap = 2.0;
// The label follows the digits' height, within sizes that stay legible and do not crowd the page.
constexpr double kLabelToDigits = 0.8;
constexpr double kLabelMinSize = 5.0;
constexpr double kLabelMaxSize = 8.0;
// A label may reach this far past the visible page before it moves to the frame's other side.
constexpr double kPageEdgeSlack = 0.5;
// Small type in the frame's own colour is hard to read on white; a darker shade of it is not.
constexpr double kLabelShade = 0.8;

QPDFObjectHandle real(double v) { return QPDFObjectHandle::newReal(v, 2); }

std::string colour_ops(const Rgb& c, const char* op) {
  return pdf_number(c.r) + " " + pdf_number(c.g) + " " + pdf_number(c.b) + " " + op + " ";
}

std::vector<double> dash_pattern(FrameLine line) {
  switch (line) {
    case FrameLine::solid:
      return {};
    case FrameLine::dashed:
      return {3, 2};
    case FrameLine::dotted:
      return {0.1, 2};  // round caps turn each short dash into a dot
  }
  return {};
}

std::string dash_ops(const std::vector<double>& dash) {
  std::string out = "[";
  for (std::size_t i = 0; i < dash.size(); ++i) out += (i ? " " : "") + pdf_number(dash[i]);
  return out + "] 0 d ";
}

bool finite(const Box& b) {
  return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

bool inside(const Box& inner, const Box& outer) {
  return inner.x0 >= outer.x0 - kPageEdgeSlack && inner.y0 >= outer.y0 - kPageEdgeSlack &&
         inner.x1 <= outer.x1 + kPageEdgeSlack && inner.y1 <= outer.y1 + kPageEdgeSlack;
}

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

struct Label {
  std::vector<LabelRun> runs;
  double size = 0;
  Box box;  // upright page space
  double baseline_x = 0, baseline_y = 0;
};

// Beside the frame, on the right where the page has room, else on the left.
Label place_label(const Mark& mark, const Box& frame, const MarkPlace& place) {
  Label label;
  label.size = std::clamp(mark.box.height() * kLabelToDigits, kLabelMinSize, kLabelMaxSize);
  label.runs = label_runs(mark_label(mark), label.size);
  double width = 0;
  for (const LabelRun& run : label.runs) width += run.width;
  label.baseline_y = frame.cy() + 0.35 * label.size;
  const double top = label.baseline_y - 0.75 * label.size, bottom = label.baseline_y + 0.25 * label.size;
  const Box right{frame.x1 + kLabelGap, top, frame.x1 + kLabelGap + width, bottom};
  const Box left{frame.x0 - kLabelGap - width, top, frame.x0 - kLabelGap, bottom};
  // Both sides on the page and clear of the row's other figures, else whichever side is on the page.
  auto on_page = [&](const Box& b) { return inside(place.to_pdf.map(b), place.visible); };
  auto clear = [&](const Box& b) {
    return std::ranges::none_of(place.neighbours, [&](const Box& n) { return overlap(b, n); });
  };
  if (on_page(right) && clear(right)) label.box = right;
  else if (on_page(left) && clear(left)) label.box = left;
  else label.box = on_page(right) || !on_page(left) ? right : left;
  label.baseline_x = label.box.x0;
  return label;
}

// Text runs along the page's upright x axis and stands up along its upright -y axis, whatever the page's turn.
std::string text_matrix(const Transform& t, double x, double y) {
  const double along = std::hypot(t.a, t.b), up = std::hypot(t.c, t.d);
  const double a = along > 0 ? t.a / along : 1, b = along > 0 ? t.b / along : 0;
  const double c = up > 0 ? -t.c / up : 0, d = up > 0 ? -t.d / up : 1;
  return pdf_number(a) + " " + pdf_number(b) + " " + pdf_number(c) + " " + pdf_number(d) + " " + pdf_number(x) + " " +
         pdf_number(y) + " Tm ";
}

std::string appearance_content(const Mark& mark, const Box& rect, const Box& frame_pdf, const Label& label,
                               const MarkPlace& place) {
  const Rgb colour = mark_colour(mark);
  const FrameLine line = frame_line(mark);
  const double inset = kLineWidth / 2;
  std::string out = "q " + colour_ops(colour, "RG") + pdf_number(kLineWidth) + " w " + dash_ops(dash_pattern(line)) +
                    (line == FrameLine::dotted ? "1 J " : "") + pdf_number(frame_pdf.x0 - rect.x0 + inset) + " " +
                    pdf_number(frame_pdf.y0 - rect.y0 + inset) + " " + pdf_number(frame_pdf.width() - kLineWidth) +
                    " " + pdf_number(frame_pdf.height() - kLineWidth) + " re S Q\n";

  const Rgb shade{colour.r * kLabelShade, colour.g * kLabelShade, colour.b * kLabelShade};
  const Box origin = place.to_pdf.map(Box{label.baseline_x, label.baseline_y, label.baseline_x, label.baseline_y});
  out += "q " + colour_ops(shade, "rg") + colour_ops(shade, "RG") + "BT " +
         text_matrix(place.to_pdf, origin.x0 - rect.x0, origin.y0 - rect.y0);
  for (const LabelRun& run : label.runs) {
    out += std::string(run.symbols ? "/PxS " : "/PxH ") + pdf_number(label.size) + " Tf " + pdf_literal(run.bytes) +
           " Tj ";
  }
  return out + "ET Q\n";
}

QPDFObjectHandle appearance(QPDF& pdf, const std::string& content, const Box& rect, const LabelFonts& fonts) {
  QPDFObjectHandle stream = pdf.newStream(content);
  QPDFObjectHandle dict = stream.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, rect.width(), rect.height())));
  QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/PxS", fonts.symbols);
  font.replaceKey("/PxH", fonts.helvetica);
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", font);
  dict.replaceKey("/Resources", resources);
  return pdf.makeIndirectObject(stream);
}

}  // namespace

QPDFObjectHandle standard_font(QPDF& pdf, const char* base_font) {
  QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
  font.replaceKey("/BaseFont", QPDFObjectHandle::newName(base_font));
  font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
  return pdf.makeIndirectObject(font);
}

LabelFonts label_fonts(QPDF& pdf) { return {mark_symbols_font(pdf), standard_font(pdf, "/Helvetica")}; }

QPDFObjectHandle mark_annotation(QPDF& pdf, const MarkPlace& place, const Mark& mark, const LabelFonts& fonts,
                                 int serial) {
  const double out = kFramePadding + kLineWidth;
  const Box frame{mark.box.x0 - out, mark.box.y0 - out, mark.box.x1 + out, mark.box.y1 + out};
  const Label label = place_label(mark, frame, place);
  const Box frame_pdf = place.to_pdf.map(frame);
  const Box rect = frame_pdf.united(place.to_pdf.map(label.box));
  if (!finite(rect) || !finite(frame_pdf)) return QPDFObjectHandle::newNull();

  const Rgb colour = mark_colour(mark);
  const std::vector<double> dash = dash_pattern(frame_line(mark));
  QPDFObjectHandle border = QPDFObjectHandle::newDictionary();
  border.replaceKey("/W", real(kLineWidth));
  border.replaceKey("/S", QPDFObjectHandle::newName(dash.empty() ? "/S" : "/D"));
  if (!dash.empty()) {
    QPDFObjectHandle pattern = QPDFObjectHandle::newArray();
    for (double d : dash) pattern.appendItem(real(d));
    border.replaceKey("/D", pattern);
  }
  QPDFObjectHandle shown = QPDFObjectHandle::newDictionary();
  shown.replaceKey("/N", appearance(pdf, appearance_content(mark, rect, frame_pdf, label, place), rect, fonts));

  QPDFObjectHandle a = QPDFObjectHandle::newDictionary();
  a.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  a.replaceKey("/Subtype", QPDFObjectHandle::newName("/Square"));
  a.replaceKey("/Rect", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(rect.x0, rect.y0, rect.x1, rect.y1)));
  // Where in the wider rectangle the frame itself lies, for a reader that draws the square anew.
  a.replaceKey("/RD", QPDFObjectHandle::newArray({real(frame_pdf.x0 - rect.x0), real(rect.y1 - frame_pdf.y1),
                                                  real(rect.x1 - frame_pdf.x1), real(frame_pdf.y0 - rect.y0)}));
  a.replaceKey("/C", QPDFObjectHandle::newArray({real(colour.r), real(colour.g), real(colour.b)}));
  a.replaceKey("/BS", border);
  a.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(mark_note(mark)));
  a.replaceKey("/T", QPDFObjectHandle::newUnicodeString("Pallix"));
  a.replaceKey("/NM", QPDFObjectHandle::newString("pallix-total-" + std::to_string(serial)));
  a.replaceKey("/F", QPDFObjectHandle::newInteger(4));  // printed with the page
  a.replaceKey("/P", place.page);
  a.replaceKey("/AP", shown);
  return pdf.makeIndirectObject(a);
}

}  // namespace pallix::engine
