// Layout's development tool: PDF in, every table found as a CSV file out
// (<stem>_p<page>_t<n>.csv, the shared data's naming), so table quality can be
// measured on its own. With --show the tables and titles go to stdout too.
//   dump_tables FILE.pdf OUT_FOLDER [--show] [--lines] [--page N]
// --lines prints the text lines and their chunks as layout sees them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "layout/find_tables.h"
#include "layout/text_lines.h"
#include "pdf/pdf_document.h"

using namespace pallix::engine;

namespace {

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside it: a "b", c becomes "a ""b"", c". Other text is returned unchanged.
std::string csv_field(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: dump_tables FILE.pdf OUT_FOLDER [--show] [--lines] [--page N]\n";
    return 2;
  }
  const std::string pdf = argv[1];
  const std::filesystem::path out_dir = argv[2];
  bool show = false, lines = false;
  // Zero stands for every page. It can't clash with a real choice, because pages are counted from
  // 1.
  int only = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    // An unknown option, or --page as the last argument with no number after it, is passed over
    // without a message.
    if (a == "--show") show = true;
    else if (a == "--lines") lines = true;
    else if (a == "--page" && i + 1 < argc) only = std::stoi(argv[++i]);
  }
  auto doc = PdfDocument::open(pdf);
  if (!doc) {
    std::cerr << pdf << ": " << doc.error().message << "\n";
    return 1;
  }
  std::filesystem::create_directories(out_dir);
  const std::string stem = std::filesystem::path(pdf).stem().string();
  double layout_ms = 0;
  for (int p = 1; p <= doc->page_count(); ++p) {
    if (only && p != only) continue;
    auto page = doc->read_page(p);
    // A page that cannot be read is reported and skipped. The pages after it are still dumped, and
    // the exit code stays 0.
    if (!page) {
      std::cerr << pdf << " page " << p << ": " << page.error().message << "\n";
      continue;
    }
    if (lines)
      for (const Line& l : build_lines(*page)) {
        std::cout << "line y=" << l.baseline << " fs=" << l.font_size << ":";
        for (const Chunk& c : l.chunks) std::cout << " [" << c.box.x0 << "-" << c.box.x1 << " " << c.text << "]";
        std::cout << "\n";
      }
    // Only find_tables is on the clock, summed over the pages. Reading the page, printing its
    // lines and writing the CSV files stay outside the figure.
    const auto t0 = std::chrono::steady_clock::now();
    const PageLayout layout = find_tables(*page);
    layout_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (const Table& t : layout.tables) {
      // Page 2, table 1 of report.pdf goes to report_p2_t1.csv. A rerun overwrites files of the
      // same name but leaves others from an earlier run in the folder.
      std::ofstream f(out_dir / (stem + "_p" + std::to_string(p) + "_t" + std::to_string(t.index) + ".csv"));
      if (show)
        std::cout << "== page " << p << " table " << t.index << (t.ruled ? " (ruled)" : "") << " title: " << t.title
                  << "\n";
      for (const Row& row : t.rows) {
        std::string line;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
          if (c) line += ',';
          // A covered cell still gets its empty field, so the cells after it keep their columns:
          // a, covered, c is written as a,,c.
          line += csv_field(row.cells[c].covered ? std::string() : row.cells[c].text);
        }
        f << line << "\n";
        if (show) {
          // Four fixed places before the cells show the row's flags: H for a header, ^ for a rule
          // above, = for a double rule below, B for bold. A space means the flag is not set.
          std::cout << (row.header ? "H" : " ") << (row.rule_above ? "^" : " ") << (row.double_rule_below ? "=" : " ")
                    << (row.bold ? "B" : " ") << " ";
          for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const Cell& cell = row.cells[c];
            // A covered cell shows as <, and a cell that spans three columns has {3} after its
            // text.
            std::cout << "| " << (cell.covered ? "<" : cell.text);
            if (cell.col_span > 1) std::cout << " {" << cell.col_span << "}";
          }
          std::cout << "\n";
        }
      }
    }
    if (show)
      for (const TextLine& l : layout.text) std::cout << "   text: " << l.text << "\n";
  }
  std::cerr << "layout " << layout_ms << " ms\n";
  return 0;
}
