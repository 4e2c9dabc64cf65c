// One checked total as a note on its page: a frame round the printed figure,
// its line and colour saying the verdict, a short label beside it, and the
// full sentence for a reader who points at it.
#pragma once

#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "model/check.h"
#include "model/geometry.h"

namespace pallix::engine {

// One of the fonts every reader carries (`base_font` such as "/Helvetica"), for WinAnsi text.
QPDFObjectHandle standard_font(QPDF& pdf, const char* base_font);

// Made once per copy and shared by every label in it.
struct LabelFonts {
  QPDFObjectHandle symbols;    // the check mark and not-equal sign
  QPDFObjectHandle helvetica;  // everything else
};

LabelFonts label_fonts(QPDF& pdf);

struct MarkPlace {
  QPDFObjectHandle page;
  Transform to_pdf;             // the page as it looks upright to the PDF's own space
  Box visible;                  // the page's visible area in the PDF's own space
  std::vector<Box> neighbours;  // printed text near the total, upright, which its label should leave clear
};

// The annotation, made indirect, or a null handle when the mark has no finite place.
QPDFObjectHandle mark_annotation(QPDF& pdf, const MarkPlace& place, const Mark& mark, const LabelFonts& fonts,
                                 int serial);

}  // namespace pallix::engine
