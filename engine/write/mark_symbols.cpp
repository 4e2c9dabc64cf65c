/*
 * Splits a label into runs for two fonts and builds the Type 3 font that draws the symbols. Both
 * halves share one table: label_runs writes a listed character as its one-byte code, and the font
 * maps that code to a glyph procedure, a width and the Unicode character it stands for. The
 * table's entries must keep consecutive ascending codes, since the font's encoding, widths and
 * code range follow their order.
 */
#include "write/mark_symbols.h"

#include <array>

#include "text/utf8.h"
#include "write/latin_text.h"

namespace pallix::engine {
namespace {

struct Symbol {
  char32_t character;
  char code;
  int width;                 // thousandths of the size, as Helvetica measures
  std::string_view strokes;  // the glyph, in thousandths, stroked with the current colour
};

// Round-capped strokes stay legible at the five to eight points a label is set in.
constexpr std::array<Symbol, 2> kSymbols = {{
    {U'\u2713', '\x01', 720, "90 w 1 J 1 j 90 330 m 260 110 l 640 660 l S"},
    {U'\u2260', '\x02', 584, "70 w 1 J 80 215 m 504 215 l S 80 425 m 504 425 l S 400 640 m 184 0 l S"},
}};

const Symbol* symbol_for(char32_t c) {
  for (const Symbol& s : kSymbols)
    if (s.character == c) return &s;
  return nullptr;
}

std::string hex4(char32_t c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Takes the highest four bits first, so U+2713 gives "2713"; four digits only hold characters up
  // to U+FFFF.
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
  return out;
}

}  // namespace

std::vector<LabelRun> label_runs(std::string_view utf8, double size) {
  std::vector<LabelRun> runs;
  std::string latin;  // UTF-8 waiting to go out as one Helvetica run
  auto flush = [&] {
    // Keeps neighbouring symbols from getting an empty Helvetica run between them, which lets them
    // share one run.
    if (latin.empty()) return;
    LatinText text = latin_text(latin);
    runs.push_back({false, text.bytes, helvetica_width(text.bytes, size)});
    latin.clear();
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code_point(utf8, i);
    const Symbol* symbol = symbol_for(c);
    if (symbol == nullptr) {
      append_utf8(latin, c);
      continue;
    }
    // Pending text goes out before the symbol to keep the label's order: "≠ 100" becomes a symbols
    // run holding code 2, then a Helvetica run holding " 100".
    flush();
    if (runs.empty() || !runs.back().symbols) runs.push_back({true, "", 0});
    runs.back().bytes += symbol->code;
    runs.back().width += symbol->width * size / 1000;
  }
  flush();
  return runs;
}

QPDFObjectHandle mark_symbols_font(QPDF& pdf) {
  QPDFObjectHandle procs = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle differences = QPDFObjectHandle::newArray();
  QPDFObjectHandle widths = QPDFObjectHandle::newArray();
  std::string to_unicode =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "/CMapName /Pallix-Marks def /CMapType 2 def\n"
      "1 begincodespacerange <00> <FF> endcodespacerange\n" +
      std::to_string(kSymbols.size()) + " beginbfchar\n";
  // The array opens with the first code, and the names appended after it take the following codes
  // in turn: /s1 is 1, /s2 is 2.
  differences.appendItem(QPDFObjectHandle::newInteger(kSymbols.front().code));
  for (std::size_t i = 0; i < kSymbols.size(); ++i) {
    const Symbol& s = kSymbols[i];
    const std::string name = "/s" + std::to_string(i + 1);
    // d1: the glyph has no colour of its own and takes the label's.
    procs.replaceKey(name, pdf.newStream(std::to_string(s.width) + " 0 0 -60 " + std::to_string(s.width) + " 760 d1 " +
                                         std::string(s.strokes) + "\n"));
    differences.appendItem(QPDFObjectHandle::newName(name));
    widths.appendItem(QPDFObjectHandle::newInteger(s.width));
    // The zero and one decimal digit form a two-digit hex byte, giving "<01> <2713>" for the check
    // mark; this works only for codes 1 to 9.
    to_unicode += "<0" + std::to_string(static_cast<int>(s.code)) + "> <" + hex4(s.character) + ">\n";
  }
  to_unicode += "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end\n";

  QPDFObjectHandle encoding = QPDFObjectHandle::newDictionary();
  encoding.replaceKey("/Type", QPDFObjectHandle::newName("/Encoding"));
  encoding.replaceKey("/Differences", differences);

  QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type3"));
  font.replaceKey("/FontBBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, -60, 720, 760)));
  // Scales glyph units to thousandths of the type size, matching label_runs: a width of 720 at
  // size 5 is 3.6 points.
  font.replaceKey("/FontMatrix", QPDFObjectHandle::parse("[0.001 0 0 0.001 0 0]"));
  font.replaceKey("/CharProcs", procs);
  font.replaceKey("/Encoding", encoding);
  font.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(kSymbols.front().code));
  font.replaceKey("/LastChar", QPDFObjectHandle::newInteger(kSymbols.back().code));
  font.replaceKey("/Widths", widths);
  font.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
  font.replaceKey("/ToUnicode", pdf.newStream(to_unicode));
  return pdf.makeIndirectObject(font);
}

}  // namespace pallix::engine
