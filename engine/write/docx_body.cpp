#include "write/docx_body.h"

#include <algorithm>
#include <map>

#include "write/docx_paragraph.h"
#include "write/docx_table.h"
#include "write/page_flow.h"

namespace pallix::engine {
namespace {

constexpr double twips_per_point = 20;
constexpr double max_indent_points = 360;  // half a page: past it an indent is layout noise
constexpr double min_indent_points = 6;    // smaller offsets are glyph jitter
constexpr double joined_gap_ratio = 0.75;  // gap under a line, in line heights, that still continues a paragraph

// An offset from the page's text margin, in points, as an indent.
long indent_twips(double points) {
  if (points < min_indent_points) return 0;
  return static_cast<long>(std::min(points, max_indent_points) * twips_per_point);
}

void append_page_break(std::string& out) { out += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"; }

// The left edge of a page's text: indents are measured from it.
std::map<int, double> text_margins(const ConvertedDocument& doc) {
  std::map<int, double> margins;
  for (const TextLine& line : doc.text) {
    if (line.box.empty()) continue;
    auto [it, added] = margins.emplace(line.page, line.box.x0);
    if (!added) it->second = std::min(it->second, line.box.x0);
  }
  return margins;
}

// Whether `next` continues the paragraph that `previous` is in: the same page,
// and close below it. Lines without a position never join.
bool continues(const TextLine& previous, const TextLine& next) {
  if (previous.page != next.page || previous.box.empty() || next.box.empty()) return false;
  const double gap = next.box.y0 - previous.box.y1;
  return gap >= -previous.box.height() / 2 && gap <= previous.box.height() * joined_gap_ratio;
}

// A line that ends in a hyphen was cut inside a word (or a compound): it joins
// without a space and keeps its hyphen, since which it was cannot be known.
void append_joined(std::string& paragraph, std::string_view line) {
  if (!paragraph.empty() && paragraph.back() != '-') paragraph += ' ';
  paragraph += line;
}

}  // namespace

void append_docx_body(std::string& out, const ConvertedDocument& doc, WordLayout layout) {
  const std::vector<FlowItem> flow = page_flow(doc);
  const std::map<int, double> margins = text_margins(doc);

  int page = 1;           // the PDF page the Word text is on
  std::string paragraph;  // text mode: the paragraph being joined
  const TextLine* last_line = nullptr;
  auto flush = [&] {
    if (!paragraph.empty()) append_paragraph(out, paragraph);
    paragraph.clear();
    last_line = nullptr;
  };

  for (const FlowItem& item : flow) {
    if (layout == WordLayout::keep) {
      // One Word page break per PDF page, empty pages included, so page N of
      // the PDF starts where page N's content does. Page numbers past the
      // document's count are not trusted to mean a run of empty pages.
      const int target = doc.pages > 0 ? std::min(item.page, doc.pages) : std::min(item.page, page + 1);
      for (; page < target; ++page) append_page_break(out);
    }

    if (item.line != nullptr) {
      const TextLine& line = *item.line;
      if (layout == WordLayout::keep) {
        const auto margin = margins.find(line.page);
        const double indent = margin != margins.end() && !line.box.empty() ? line.box.x0 - margin->second : 0;
        append_paragraph(out, line.text, {.indent_twips = indent_twips(indent)});
      } else {
        if (last_line == nullptr || !continues(*last_line, line)) flush();
        append_joined(paragraph, line.text);
        last_line = &line;
      }
      continue;
    }

    flush();
    const Table& table = doc.tables[item.table];
    if (!table.title.empty()) append_paragraph(out, table.title, {.bold = true});
    append_docx_table(out, table, item.table < doc.checks.size() ? &doc.checks[item.table] : nullptr);
    // Two tables in a row would merge into one, and a body may not end in a table.
    append_paragraph(out, "");
  }
  flush();
}

}  // namespace pallix::engine
