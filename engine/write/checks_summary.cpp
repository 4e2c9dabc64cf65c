/*
 * Lays out a document's check results as PDF content streams. summary_lines first turns the
 * document into one flat list of lines, each carrying its cells, column layout and section, with
 * no regard to page size. PageWriter then walks that list once, from the top margin down, and
 * starts a new page when the next baseline would fall below the bottom margin. The cursor and the
 * unfinished stream are shared by its drawing methods, so lines must be drawn in reading order.
 */
#include "write/checks_summary.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "write/latin_text.h"

namespace pallix::engine {
namespace {

// The page's margin, as a share of its shorter side, within bounds that suit a receipt and a poster alike.
constexpr double kMarginShare = 0.08;
// In points: a shorter side under 225 gets the minimum and one over 675 the maximum.
constexpr double kMinMargin = 18.0, kMaxMargin = 54.0;
// Body type: a mismatch row of seven columns fits the text width at about this many points per size.
constexpr double kWidthPerPoint = 62.0;
constexpr double kMinSize = 5.0, kMaxSize = 9.0;
constexpr double kLeading = 1.45;    // baseline to baseline, in sizes
constexpr double kTitleScale = 1.5;  // the page's heading against body type
constexpr double kCellGap = 0.6;     // clear space at a cell's end, in sizes, so neighbours never touch
constexpr char kEllipsis = '\x85';   // WinAnsi's horizontal ellipsis

struct Column {
  double from, to;  // shares of the text width
  bool right = false;
};

// Lines keep pointers to these layouts, so they must outlive the list of lines.
const std::vector<Column> kWhole = {{0, 1}};
const std::vector<Column> kTableColumns = {{0, 0.07}, {0.07, 0.14}, {0.14, 0.28}, {0.28, 0.54}, {0.54, 1}};
const std::vector<Column> kMismatchColumns = {{0, 0.07},          {0.07, 0.14},       {0.14, 0.42},   {0.42, 0.54},
                                              {0.54, 0.69, true}, {0.69, 0.84, true}, {0.84, 1, true}};

struct Cell {
  Cell(std::string text) : text(std::move(text)) {}  // NOLINT: brace lists of cells read best without the type
  Cell(std::string text, std::string fallback) : text(std::move(text)), fallback(std::move(fallback)) {}
  std::string text;                     // UTF-8
  std::optional<std::string> fallback;  // shown instead when the text has characters Helvetica lacks
};

// The values index the three-slot heads array in PageWriter::write; another section needs a larger
// array.
enum class Section { none, tables, mismatches };

// Filled by position in summary_lines, so reordering or inserting fields silently shifts what
// those brace lists set.
struct Line {
  std::vector<Cell> cells;
  const std::vector<Column>* columns = &kWhole;
  bool bold = false;
  double scale = 1;
  double space_before = 0;  // in leadings
  Section section = Section::none;
  bool heads = false;  // the section's column heads, drawn again atop each page it runs onto
};

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::vector<Line> summary_lines(const ConvertedDocument& doc) {
  std::vector<Line> lines;
  lines.push_back({{{"Checked totals"}}, &kWhole, true, kTitleScale});
  lines.push_back({{{std::filesystem::path(doc.source_path).filename().string(), ""}}});

  // Tables and checks are paired by index; the shorter list bounds the loops below.
  const std::size_t tables = std::min(doc.tables.size(), doc.checks.size());
  // Indexed by the verdict's numeric value, so the enum's order must match the words TIE,
  // MISMATCH, UNCHECKED in the line below.
  std::size_t counts[3] = {0, 0, 0};
  for (std::size_t i = 0; i < tables; ++i) ++counts[static_cast<int>(doc.checks[i].verdict)];
  lines.push_back({{{plural(tables, "table", "tables") + ": " + std::to_string(counts[0]) + " TIE, " +
                     std::to_string(counts[1]) + " MISMATCH, " + std::to_string(counts[2]) + " UNCHECKED"}}});

  lines.push_back({{{"Tables"}}, &kWhole, true, 1, 1});
  lines.push_back({{{"Page"}, {"Table"}, {"Verdict"}, {"Totals checked"}, {"Title, or why unchecked"}},
                   &kTableColumns,
                   true,
                   1,
                   0,
                   Section::tables,
                   true});
  for (std::size_t i = 0; i < tables; ++i) {
    const Table& t = doc.tables[i];
    const TableCheck& c = doc.checks[i];
    // Five checked with two rounded reads "5 (2 within rounding)"; none checked shows a dash.
    std::string checked = c.checked > 0 ? std::to_string(c.checked) : "-";
    if (c.rounded > 0) checked += " (" + std::to_string(c.rounded) + " within rounding)";
    std::string about = t.title;
    if (c.verdict == Verdict::unchecked && !c.unchecked_reason.empty())
      about = about.empty() ? c.unchecked_reason : about + " (" + c.unchecked_reason + ")";
    // A title that cannot be drawn gives way to the bare reason, so an unchecked table still says
    // why.
    lines.push_back({{{std::to_string(t.page)},
                      {std::to_string(t.index)},
                      {std::string(verdict_name(c.verdict))},
                      {checked},
                      {about, c.verdict == Verdict::unchecked ? c.unchecked_reason : ""}},
                     &kTableColumns,
                     false,
                     1,
                     0,
                     Section::tables});
  }

  lines.push_back({{{"Totals that do not agree"}}, &kWhole, true, 1, 1});
  // Remembers where the column heads go, to tell afterwards whether any mismatch row followed
  // them.
  const std::size_t heads_at = lines.size();
  lines.push_back({{{"Page"}, {"Table"}, {"Row"}, {"Column"}, {"Printed"}, {"Computed"}, {"Difference"}},
                   &kMismatchColumns,
                   true,
                   1,
                   0,
                   Section::mismatches,
                   true});
  for (std::size_t i = 0; i < tables; ++i) {
    for (const Mismatch& m : doc.checks[i].mismatches) {
      // A row whose label cannot be drawn is still findable by its number, as in "row 12".
      lines.push_back({{{std::to_string(doc.tables[i].page)},
                        {std::to_string(doc.tables[i].index)},
                        {m.label, "row " + std::to_string(m.row)},
                        {m.column, ""},
                        {m.printed},
                        {m.computed},
                        {m.difference}},
                       &kMismatchColumns,
                       false,
                       1,
                       0,
                       Section::mismatches});
    }
  }
  // With only the heads added, this sentence replaces them, which also clears their section and
  // heads flag.
  if (lines.size() == heads_at + 1) lines.back() = {{{"None: every checked total agrees with its rows."}}};
  return lines;
}

class PageWriter {
 public:
  PageWriter(double width, double height) : height_(height) {
    // Each value builds on the one before: a 612 by 792 page gets a margin of 48.96, a text width
    // of 514.08 and type of about 8.3 points.
    margin_ = std::clamp(std::min(width, height) * kMarginShare, kMinMargin, kMaxMargin);
    text_width_ = std::max(width - 2 * margin_, 1.0);
    size_ = std::clamp(text_width_ / kWidthPerPoint, kMinSize, kMaxSize);
    y_ = height_ - margin_;
  }

  // Call once per writer, since the pages are moved out at the end. The heads are remembered as
  // pointers into `lines`, which must stay unchanged meanwhile.
  std::vector<std::string> write(const std::vector<Line>& lines) {
    const Line* heads[3] = {nullptr, nullptr, nullptr};
    for (const Line& line : lines) {
      if (line.heads) heads[static_cast<int>(line.section)] = &line;
      // A line too tall even for an empty page is drawn anyway; without the second test it would
      // leave a blank page behind.
      if (!fits(line) && drawn_on_page_ > 0) {
        new_page();
        draw({{{"Checked totals (continued)"}}, &kWhole, true});
        const Line* head = heads[static_cast<int>(line.section)];
        // Column heads that themselves start the new page are not repeated, as they are drawn
        // next.
        if (line.section != Section::none && !line.heads && head != nullptr) draw(*head);
      }
      draw(line);
    }
    if (!content_.empty()) pages_.push_back(std::move(content_));
    return std::move(pages_);
  }

 private:
  // At 8 points, a section title with one leading before it moves the cursor (1 + 1) * 8 * 1.45 =
  // 23.2 points.
  double advance(const Line& line) const { return (line.space_before + line.scale) * size_ * kLeading; }
  bool fits(const Line& line) const { return y_ - advance(line) >= margin_; }

  void new_page() {
    pages_.push_back(std::move(content_));
    // A moved-from string has unspecified content, so it is emptied explicitly before reuse.
    content_.clear();
    y_ = height_ - margin_;
    drawn_on_page_ = 0;
  }

  void draw(const Line& line) {
    // PDF's y grows upward, so moving down subtracts; y_ is then this line's baseline.
    y_ -= advance(line);
    const double size = size_ * line.scale;
    for (std::size_t i = 0; i < line.cells.size() && i < line.columns->size(); ++i)
      draw_cell(line.cells[i], (*line.columns)[i], size, line.bold);
    ++drawn_on_page_;
  }

  void draw_cell(const Cell& cell, const Column& column, double size, bool bold) {
    LatinText text = latin_text(cell.text);
    if (!text.complete && cell.fallback) text = latin_text(*cell.fallback);
    std::string bytes = text.bytes;
    if (bytes.empty()) return;
    // The gap follows the body size, not the line's scale. For a column without right alignment it
    // lies at the right end, otherwise at the left.
    const double room = (column.to - column.from) * text_width_ - kCellGap * size_;
    // Bold is a little wider than regular; measuring it as regular plus a tenth keeps it inside its column.
    const double boldness = bold ? 1.1 : 1.0;
    double shown = size;
    if (column.right) {
      // A figure is never cut short: a long one is set smaller instead.
      const double width = helvetica_width(bytes, size) * boldness;
      // Width grows in proportion to size, so a figure 90 points wide at size 8 with room for 72
      // is set at 6.4.
      if (width > room && room > 0) shown = size * room / width;
    } else if (helvetica_width(bytes, size) * boldness > room) {
      while (!bytes.empty() && helvetica_width(bytes + kEllipsis, size) * boldness > room) bytes.pop_back();
      // The loop measured with the ellipsis included, so adding it keeps within the room, unless
      // the ellipsis alone is too wide. Dropping single bytes is sound because WinAnsi uses one
      // byte per character.
      bytes += kEllipsis;
    }
    const double left = margin_ + column.from * text_width_;
    const double x = column.right ? margin_ + column.to * text_width_ - helvetica_width(bytes, shown) * boldness : left;
    // BT resets the text position, so each cell's Td counts from the page origin. The page's
    // resources must define both font names.
    content_ += "BT " + std::string(bold ? kSummaryBold : kSummaryRegular) + " " + pdf_number(shown) + " Tf " +
                pdf_number(x) + " " + pdf_number(y_) + " Td " + pdf_literal(bytes) + " Tj ET\n";
  }

  double height_, margin_ = 0, text_width_ = 0, size_ = 0;
  double y_ = 0;
  int drawn_on_page_ = 0;
  std::string content_;
  std::vector<std::string> pages_;
};

}  // namespace

std::vector<std::string> checks_summary_pages(const ConvertedDocument& doc, double width, double height) {
  return PageWriter(width, height).write(summary_lines(doc));
}

}  // namespace pallix::engine
