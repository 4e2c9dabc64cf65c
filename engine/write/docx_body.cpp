#include "write/docx_body.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "write/column_gutters.h"
#include "write/docx_paragraph.h"
#include "write/docx_picture.h"
#include "write/docx_section.h"
#include "write/docx_table.h"
#include "write/document_fonts.h"
#include "write/running_lines.h"
#include "write/latin_text.h"
#include "write/text_blocks.h"

namespace pallix::engine {
namespace {

constexpr double twips_per_point = 20;
constexpr PageSize letter{612, 792};
constexpr double flowing_margin_points = 72;  // text mode: an inch all round
constexpr double flowing_gap_points = 6;      // text mode: between paragraphs
constexpr double narrowest_text_points = 72;  // margins never leave less than this between them
// Keep mode: the bottom margin, in points. The page content is placed from the
// top, so room below it only risks spilling a page when a line sets taller.
constexpr double bottom_margin_points = 0;
constexpr double line_box_ems = 1.15;         // a single line's height for its font size
constexpr double wrap_slack_points = 3;       // room a joined paragraph gets beyond its widest line ...
constexpr double wrap_slack_share = 0.025;    // ... and this share of its width: a slightly wider font keeps its lines
constexpr double flush_points = 2.5;          // a line ending this close to the block's edge is justified
constexpr double bold_widening = 1.06;        // bold sets this much wider than regular, on average
constexpr double narrowest_letters = 0.8;     // letters are narrowed to no less than this share of their width
constexpr double foot_share = 0.1;            // the bottom share of a page whose pictures go to its footer
constexpr double layered_share = 0.5;         // pictures covering this share of the smaller one are layers of one
constexpr const char* heading_styles[] = {"Heading1", "Heading2", "Heading3"};

long twips(double points) { return std::lround(std::max(0.0, points) * twips_per_point); }

// A paragraph one point high: it ends a section or holds a column break
// without moving what follows.
void append_spacer(std::string& out, const std::string& section = {}, bool column_break = false, double height = 1) {
  append_paragraph(out, "", {.line_twips = std::max(1L, twips(height)), .half_points = 2, .column_break = column_break},
                   section);
}

struct PageData {
  std::vector<const TextLine*> lines;
  std::vector<std::size_t> tables;
  std::vector<const PagePicture*> pictures;
};

double area(const Box& box) { return box.width() * box.height(); }

double overlap_area(const Box& a, const Box& b) {
  return std::max(0.0, std::min(a.x1, b.x1) - std::max(a.x0, b.x0)) *
         std::max(0.0, std::min(a.y1, b.y1) - std::max(a.y0, b.y0));
}

// Whether text or a table of the page stands on the picture: it is then the
// page's background, which an inline picture cannot be, and is left out.
bool under_text(const PagePicture& picture, const ConvertedDocument& doc, const PageData& data) {
  auto inside = [&](const Box& box) {
    return !box.empty() && box.cx() > picture.box.x0 && box.cx() < picture.box.x1 && box.cy() > picture.box.y0 &&
           box.cy() < picture.box.y1;
  };
  for (const TextLine* line : data.lines)
    if (inside(line->box)) return true;
  for (std::size_t t : data.tables)
    if (inside(doc.tables[t].box)) return true;
  return false;
}

std::map<int, PageData> by_page(const ConvertedDocument& doc, const std::vector<bool>& dropped,
                                const std::vector<PagePicture>& pictures) {
  std::map<int, PageData> pages;
  for (std::size_t i = 0; i < doc.text.size(); ++i)
    if (!dropped[i]) pages[doc.text[i].page].lines.push_back(&doc.text[i]);
  for (std::size_t t = 0; t < doc.tables.size(); ++t) pages[doc.tables[t].page].tables.push_back(t);
  for (const PagePicture& picture : pictures) {
    PageData& data = pages[picture.page];
    if (picture.box.empty() || under_text(picture, doc, data)) continue;
    // Pictures drawn one over another (a logo in layers) show as one: the largest.
    const auto layer = std::ranges::find_if(data.pictures, [&](const PagePicture* kept) {
      return overlap_area(kept->box, picture.box) >= layered_share * std::min(area(kept->box), area(picture.box));
    });
    if (layer == data.pictures.end()) data.pictures.push_back(&picture);
    else if (area(picture.box) > area((*layer)->box)) *layer = &picture;
  }
  return pages;
}

std::vector<const TextLine*> pointers(const std::vector<TextLine>& lines) {
  std::vector<const TextLine*> out;
  for (const TextLine& line : lines) out.push_back(&line);
  return out;
}

std::vector<PageItem> page_items(const ConvertedDocument& doc, const PageData& data,
                                 const std::vector<TextBlock>& blocks) {
  std::vector<PageItem> items;
  for (const TextBlock& block : blocks)
    items.push_back({block.label ? block.box.united(block.label->box) : block.box, &block, nullptr, 0});
  for (std::size_t t : data.tables) items.push_back({doc.tables[t].box, nullptr, nullptr, t});
  for (const PagePicture* picture : data.pictures) items.push_back({picture->box, nullptr, picture, 0});
  return items;
}

PageSize page_size(const ConvertedDocument& doc, int page) {
  const auto index = static_cast<std::size_t>(page - 1);
  if (page >= 1 && index < doc.page_sizes.size() && doc.page_sizes[index].width > 0 &&
      doc.page_sizes[index].height > 0)
    return doc.page_sizes[index];
  return letter;
}

// Keep mode: a block the reader's sans-serif (Liberation Sans, set to
// Helvetica's widths) sets wider than the page did has its letters narrowed
// to the page's widths, so its lines break where they did and the page keeps
// its length; 0 where it fits as it is.
int width_percent(const TextBlock& block, double size) {
  if (block.face != FontFace::sans) return 0;
  double share = 1;
  for (const TextLine* line : block.lines) {
    const double wide =
        helvetica_width(latin_text(line->text).bytes, size) * (block.bold ? bold_widening : 1.0);
    if (wide > 0 && line->box.width() > 0) share = std::min(share, line->box.width() / wide);
  }
  const long percent = std::lround(std::max(share, narrowest_letters) * 100);
  return percent >= 99 ? 0 : static_cast<int>(percent);
}

// A picture wider than the room it gets is shown smaller, keeping its shape.
double fitting_scale(const PagePicture& picture, double room_points) {
  return std::clamp(room_points / std::max(1.0, picture.box.width()), 0.01, 1.0);
}

const TableCheck* check_of(const ConvertedDocument& doc, std::size_t table) {
  return table < doc.checks.size() ? &doc.checks[table] : nullptr;
}

// Keep mode: each page its own section of the page's size, margins around
// its content, every paragraph and table spaced down to where the page has it.
class PageWriter {
 public:
  PageWriter(std::string& out, const ConvertedDocument& doc, const DocumentFonts& fonts, std::vector<EdgePart>& parts,
             std::vector<const PagePicture*>& kept)
      : out_(out), doc_(doc), fonts_(fonts), parts_(parts), kept_(kept), furniture_(running_lines(doc)) {
    // One page runs nothing: its number stays where it is, in the body.
    if (doc.pages < 2) furniture_.assign(doc.text.size(), false);
    for (std::size_t i = 0; i < doc.text.size(); ++i) {
      if (!furniture_[i]) continue;
      const bool top = doc.text[i].box.cy() < page_size(doc, doc.text[i].page).height / 2;
      (top ? any_header_ : any_footer_) = true;
    }
  }

  void write(int page, const PageData& data) {
    const PageSize size = page_size(doc_, page);
    // Running lines go to the page's header and footer, the rest to its body.
    std::vector<const TextLine*> body, header, footer;
    for (const TextLine* line : data.lines) {
      if (!furniture_[static_cast<std::size_t>(line - doc_.text.data())]) body.push_back(line);
      else (line->box.cy() < size.height / 2 ? header : footer).push_back(line);
    }
    // A picture at the page's foot goes to its footer, pinned there: in the
    // body, text set a little taller above it would push it onto a page of
    // its own.
    PageData in_body = data;
    std::vector<const PagePicture*> foot_pictures;
    std::erase_if(in_body.pictures, [&](const PagePicture* picture) {
      const bool foot = picture->box.y0 >= size.height * (1 - foot_share);
      if (foot) foot_pictures.push_back(picture);
      return foot;
    });
    if (!foot_pictures.empty()) any_footer_ = true;
    const std::vector<TextLine> pieces = split_at_gutters(body);
    std::vector<TextBlock> blocks = text_blocks(pointers(pieces));
    std::vector<PageBand> bands = page_bands(page_items(doc_, in_body, blocks));

    Box content;
    for (const PageBand& band : bands) content = content.united(band.box);
    SectionLook look;
    look.page_width_twips = twips(size.width);
    look.page_height_twips = twips(size.height);
    double left = 0, right = size.width, top = 0, bottom = size.height;
    if (!content.empty()) {
      left = std::clamp(content.x0, 0.0, size.width);
      right = std::clamp(content.x1 + 2, left, size.width);
      top = std::clamp(content.y0 - 4, 0.0, size.height / 2);
      bottom = size.height - bottom_margin_points;
    }
    if (right - left < narrowest_text_points) {
      left = std::max(0.0, std::min(left, size.width - narrowest_text_points));
      right = std::min(size.width, left + narrowest_text_points);
    }
    look.left_twips = twips(left);
    look.right_twips = twips(size.width - right);
    look.top_twips = twips(top);
    look.bottom_twips = twips(size.height - bottom);
    if (any_header_) look.header_id = edge_part(header, false, left, size, look.header_twips);
    if (any_footer_) look.footer_id = edge_part(footer, true, left, size, look.footer_twips, foot_pictures);

    double cursor = top;
    bool first_section = true;
    bool open = false;  // a single-column section holds content not yet closed
    auto close = [&](const SectionLook& section) {
      SectionLook closing = section;
      closing.continuous = !first_section;
      append_spacer(out_, section_properties(closing));
      cursor += 1;
      first_section = false;
    };
    for (const PageBand& band : bands) {
      if (band.columns.size() == 1) {
        for (const PageItem& item : band.columns.front())
          cursor = place(item, left, right, cursor, size.width - right);
        open = true;
        continue;
      }
      if (open) close(look);
      // The band as a section of its own with one text column per page column.
      SectionLook columns = look;
      std::vector<double> starts, ends;
      for (std::size_t c = 0; c < band.columns.size(); ++c) {
        Box extent;
        for (const PageItem& item : band.columns[c]) extent = extent.united(item.box);
        starts.push_back(c == 0 ? left : std::clamp(extent.x0 - 2, starts.back() + 1, right - 1));
        ends.push_back(extent.x1 + 1);
      }
      double end = cursor;
      for (std::size_t c = 0; c < band.columns.size(); ++c) {
        const double next = c + 1 < starts.size() ? starts[c + 1] : right;
        const double text_right = c + 1 < starts.size() ? std::clamp(ends[c], starts[c] + 1, next) : right;
        columns.columns.push_back({twips(text_right - starts[c]), twips(next - text_right)});
        // Every column opens with a spacer: the first paragraph of a column
        // would lose its space before, which places it.
        append_spacer(out_, {}, c > 0);
        double column_cursor = cursor + 1;
        const double spill = c + 1 == band.columns.size() ? size.width - right : 0;
        for (const PageItem& item : band.columns[c])
          column_cursor = place(item, starts[c], text_right, column_cursor, spill);
        end = std::max(end, column_cursor);
      }
      cursor = end;
      close(columns);
      open = false;
    }
    if (bands.empty()) open = true;
    pending_ = look;
    pending_.continuous = !first_section;
    pending_open_ = open;
  }

  // Every page but the last ends its section where it ends; the last page's
  // section properties close the body.
  void end_page(bool last) {
    if (!last) {
      if (pending_open_) append_spacer(out_, section_properties(pending_));
      return;
    }
    if (pending_open_ && ends_with_table_) append_spacer(out_);
    out_ += section_properties(pending_);
  }

 private:
  // A header or footer part holding `lines`, each where the page has it;
  // `distance` becomes its distance from the page's edge. Pages without
  // running lines share an empty part, so none inherits the page before's.
  std::string edge_part(const std::vector<const TextLine*>& lines, bool footer, double left, const PageSize& size,
                        long& distance, const std::vector<const PagePicture*>& pictures = {}) {
    std::string& empty_id = footer ? empty_footer_ : empty_header_;
    const bool empty = lines.empty() && pictures.empty();
    if (empty && !empty_id.empty()) return empty_id;
    struct Edge {
      Box box;
      const TextLine* line = nullptr;
      const PagePicture* picture = nullptr;
    };
    std::vector<Edge> items;
    for (const TextLine* line : lines) items.push_back({line->box, line, nullptr});
    for (const PagePicture* picture : pictures) items.push_back({picture->box, nullptr, picture});
    std::stable_sort(items.begin(), items.end(), [](const Edge& a, const Edge& b) { return a.box.y0 < b.box.y0; });
    const char* tag = footer ? "w:ftr" : "w:hdr";
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<") + tag +
                      " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">";
    EdgePart part{std::string(footer ? "rIdFooter" : "rIdHeader") + std::to_string(parts_.size() + 1), footer, {}, {}};
    double top = -1, cursor = 0;
    for (const Edge& item : items) {
      if (item.picture != nullptr) {
        const double wanted = item.box.y0;
        if (top < 0) top = cursor = std::max(0.0, wanted);
        kept_.push_back(item.picture);
        part.pictures.push_back(kept_.size() - 1);
        append_picture_paragraph(xml, kept_.size() - 1,
                                 {.indent_twips = twips(item.box.x0 - left),
                                  .space_before_twips = twips(wanted - cursor),
                                  .width_points = item.box.width(),
                                  .height_points = item.box.height()});
        cursor = std::max(cursor, wanted) + item.box.height();
        continue;
      }
      const TextLine* line = item.line;
      const double size_points = line->font_size > 0 ? line->font_size : fonts_.body_half_points / 2.0;
      const double pitch = std::max(size_points * line_box_ems, line->box.height());
      const double wanted = line->box.y0 - (pitch - line->box.height()) / 2;
      if (top < 0) top = cursor = std::max(0.0, wanted);
      append_paragraph(xml, line->text,
                       {.indent_twips = twips(line->box.x0 - left),
                        .right_indent_twips = -twips(size.width - left),
                        .space_before_twips = twips(wanted - cursor),
                        .line_twips = twips(pitch),
                        .half_points = static_cast<int>(std::lround(size_points * 2)),
                        .bold = line->bold});
      cursor = std::max(cursor, wanted) + pitch;
    }
    if (empty) append_paragraph(xml, "", {.line_twips = 20, .half_points = 2});
    xml += std::string("</") + tag + ">";
    if (!empty) distance = twips(footer ? size.height - cursor : top);
    part.xml = std::move(xml);
    const std::string id = part.id;
    parts_.push_back(std::move(part));
    if (empty) empty_id = id;
    return id;
  }

  // `spill`: how far past `right` a single line may run before it wraps.
  double place(const PageItem& item, double left, double right, double cursor, double spill = 0) {
    if (item.picture != nullptr) return place_picture(*item.picture, left, right, cursor);
    if (item.block == nullptr) return place_table(item.table, left, right, cursor);
    ends_with_table_ = false;
    const TextBlock& block = *item.block;
    const TextLine& first = *block.lines.front();
    const double size = block.font_size > 0 ? block.font_size : fonts_.body_half_points / 2.0;
    const std::size_t n = block.lines.size();
    const double pitch = n > 1 ? std::clamp(block.line_pitch(), size * 0.9, size * 3)
                               : std::max(size * line_box_ems, first.box.height());
    const double wanted_top = first.box.y0 - (pitch - first.box.height()) / 2;
    ParagraphLook look;
    look.space_before_twips = twips(wanted_top - cursor);
    look.line_twips = twips(pitch);
    look.half_points = static_cast<int>(std::lround(size * 2));
    look.bold = block.bold;
    if (block.face != fonts_.face) look.font = reader_font(block.face);
    look.width_percent = width_percent(block, size);
    look.indent_twips = twips(block.box.x0 - left);
    const int level = heading_level(block, fonts_);
    if (level > 0) look.style = heading_styles[level - 1];
    if (n > 1) {
      const double slack = wrap_slack_points + wrap_slack_share * block.box.width();
      look.right_indent_twips = std::lround(std::max(right - block.box.x1 - slack, -spill) * twips_per_point);
      look.first_line_twips = std::lround((first.box.x0 - block.box.x0) * twips_per_point);
      bool flush = true;
      for (std::size_t i = 0; i + 1 < n; ++i) flush = flush && block.lines[i]->box.x1 >= block.box.x1 - flush_points;
      if (flush) look.align = "both";
    } else {
      // A line the reader's font sets a little wider must not wrap.
      look.right_indent_twips = -twips(spill);
    }
    if (block.label != nullptr) {
      // The label hangs out to where the page has it; a tab reaches the text.
      look.label = block.label->text;
      look.first_line_twips = -twips(block.box.x0 - block.label->box.x0);
    }
    append_paragraph(out_, block.text(), look);
    return std::max(cursor, wanted_top) + static_cast<double>(n) * pitch;
  }

  double place_picture(const PagePicture& picture, double left, double right, double cursor) {
    ends_with_table_ = false;
    const double scale = fitting_scale(picture, right - left);
    const double width = picture.box.width() * scale, height = picture.box.height() * scale;
    kept_.push_back(&picture);
    append_picture_paragraph(out_, kept_.size() - 1,
                             {.indent_twips = twips(std::min(picture.box.x0 - left, right - left - width)),
                              .space_before_twips = twips(picture.box.y0 - cursor),
                              .width_points = width,
                              .height_points = height});
    return std::max(cursor, picture.box.y0) + height;
  }

  double place_table(std::size_t t, double left, double right, double cursor) {
    const Table& table = doc_.tables[t];
    const double size = table.font_size > 0 ? table.font_size : fonts_.body_half_points / 2.0;
    if (!table.title.empty()) {
      // The title stood just above the table.
      const double wanted = table.box.empty() ? cursor : table.box.y0 - 2 * size * line_box_ems;
      append_paragraph(out_, table.title,
                       {.indent_twips = table.box.empty() ? 0 : twips(table.box.x0 - left),
                        .space_before_twips = twips(wanted - cursor),
                        .line_twips = twips(size * line_box_ems),
                        .half_points = static_cast<int>(std::lround(size * 2)),
                        .bold = true});
      cursor = std::max(cursor, wanted) + size * line_box_ems;
      ends_with_table_ = false;
    }
    const double wanted_top = table.box.empty() ? cursor : table.box.y0 - 1;
    if (wanted_top - cursor >= 1 || ends_with_table_) {
      // Two tables in a row would merge into one; the gap above is a paragraph's height.
      const double gap = std::max(1.0, wanted_top - cursor);
      append_spacer(out_, {}, false, gap);
      cursor += gap;
    }
    TableFit fit;
    fit.max_width_twips = twips(right - left) - 1;  // each margin is rounded on its own
    fit.indent_twips = table.box.empty() ? 0 : twips(table.box.x0 - left);
    fit.as_on_page = true;
    cursor += append_docx_table(out_, table, check_of(doc_, t), fit);
    ends_with_table_ = true;
    return cursor;
  }

  std::string& out_;
  const ConvertedDocument& doc_;
  const DocumentFonts& fonts_;
  std::vector<EdgePart>& parts_;
  std::vector<const PagePicture*>& kept_;
  std::vector<bool> furniture_;  // per line of doc.text
  bool any_header_ = false, any_footer_ = false;
  std::string empty_header_, empty_footer_;
  SectionLook pending_;
  bool pending_open_ = false;
  bool ends_with_table_ = false;
};

void write_pages(std::string& out, const ConvertedDocument& doc, const DocumentFonts& fonts,
                 std::vector<EdgePart>& parts, const std::vector<PagePicture>& pictures,
                 std::vector<const PagePicture*>& kept) {
  const std::map<int, PageData> pages = by_page(doc, std::vector<bool>(doc.text.size(), false), pictures);
  // Every page of the PDF, empty ones included; pages past the document's
  // count (no count known) as they come.
  std::vector<int> numbers;
  for (int p = 1; p <= doc.pages; ++p) numbers.push_back(p);
  for (const auto& [p, data] : pages)
    if (p > doc.pages) numbers.push_back(p);
  if (numbers.empty()) numbers.push_back(1);
  PageWriter writer(out, doc, fonts, parts, kept);
  const PageData none;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto found = pages.find(numbers[i]);
    writer.write(numbers[i], found != pages.end() ? found->second : none);
    writer.end_page(i + 1 == numbers.size());
  }
}

// Text mode: one flow in reading order on the first page's size, running
// headers, footers and page numbers left out, headings as styles.
void write_flow(std::string& out, const ConvertedDocument& doc, const DocumentFonts& fonts,
                const std::vector<PagePicture>& pictures, std::vector<const PagePicture*>& kept) {
  const PageSize size = page_size(doc, 1);
  SectionLook portrait;
  portrait.page_width_twips = twips(size.width);
  portrait.page_height_twips = twips(size.height);
  portrait.top_twips = portrait.bottom_twips = portrait.left_twips = portrait.right_twips = twips(flowing_margin_points);
  if (portrait.text_width_twips() < twips(narrowest_text_points)) portrait.left_twips = portrait.right_twips = 0;
  SectionLook wide = portrait;
  std::swap(wide.page_width_twips, wide.page_height_twips);

  bool ends_with_table = false;
  bool anything = false;
  for (const auto& [page, data] : by_page(doc, running_lines(doc), pictures)) {
    const std::vector<TextLine> pieces = split_at_gutters(data.lines);
    std::vector<TextBlock> blocks = text_blocks(pointers(pieces));
    for (const PageBand& band : page_bands(page_items(doc, data, blocks))) {
      for (const auto& column : band.columns) {
        for (const PageItem& item : column) {
          anything = true;
          if (item.picture != nullptr) {
            const double scale = fitting_scale(*item.picture, portrait.text_width_twips() / twips_per_point);
            kept.push_back(item.picture);
            append_picture_paragraph(out, kept.size() - 1,
                                     {.space_before_twips = twips(flowing_gap_points),
                                      .width_points = item.picture->box.width() * scale,
                                      .height_points = item.picture->box.height() * scale});
            ends_with_table = false;
            continue;
          }
          if (item.block != nullptr) {
            const int level = heading_level(*item.block, fonts);
            ParagraphLook look{.space_before_twips = twips(flowing_gap_points)};
            if (level > 0) look.style = heading_styles[level - 1];
            look.bold = item.block->bold && level == 0;
            append_paragraph(out, item.block->label ? item.block->label->text + " " + item.block->text() : item.block->text(), look);
            ends_with_table = false;
            continue;
          }
          const Table& table = doc.tables[item.table];
          // A table too wide for an upright page gets a page turned sideways.
          const bool turn = portrait.page_width_twips < portrait.page_height_twips &&
                            table_page_width_twips(table) > portrait.text_width_twips() &&
                            table_page_width_twips(table) <= wide.text_width_twips() * 1.5;
          if (turn) append_spacer(out, section_properties(portrait));
          else if (ends_with_table) append_spacer(out);
          if (!table.title.empty()) append_paragraph(out, table.title, {.space_before_twips = twips(flowing_gap_points), .bold = true});
          append_docx_table(out, table, check_of(doc, item.table),
                            {.max_width_twips = (turn ? wide : portrait).text_width_twips()});
          if (turn) append_spacer(out, section_properties(wide));
          ends_with_table = !turn;
        }
      }
    }
  }
  if (ends_with_table || !anything) append_spacer(out);
  out += section_properties(portrait);
}

}  // namespace

void append_docx_body(std::string& out, const ConvertedDocument& doc, WordLayout layout, const DocumentFonts& fonts,
                      std::vector<EdgePart>& parts, const std::vector<PagePicture>& pictures,
                      std::vector<const PagePicture*>& kept) {
  if (layout == WordLayout::keep) {
    write_pages(out, doc, fonts, parts, pictures, kept);
  } else {
    write_flow(out, doc, fonts, pictures, kept);
  }
}

}  // namespace pallix::engine
