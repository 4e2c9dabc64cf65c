// The check mark and the not-equal sign of a mark's label, drawn as lines in a
// font of our own inside the copy: Helvetica has neither, and a font looked up
// on the reader's machine could draw them differently or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace pallix::engine {

// A piece of a label set in one font: the symbols' own, or Helvetica.
struct LabelRun {
  bool symbols = false;
  std::string bytes;  // codes of the symbols font, or WinAnsi for Helvetica
  double width = 0;   // in points at the size given
};

// Splits UTF-8 text into runs; the label as a whole reads back as the same characters.
std::vector<LabelRun> label_runs(std::string_view utf8, double size);

// The font's dictionary, to be named in a resource dictionary.
QPDFObjectHandle mark_symbols_font(QPDF& pdf);

}  // namespace pallix::engine
