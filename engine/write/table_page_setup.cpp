#include "write/table_page_setup.h"

#include <string>

namespace pallix::engine {
namespace {

// A page header holds 255 characters, its codes ("&L", "&R") included.
constexpr std::size_t max_header_bytes = 255;

// "&" starts a code in a header ("&P" is the page number): a literal one is doubled.
std::string header_literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

// Cut to `bytes` at most, never inside a UTF-8 sequence or a doubled "&".
std::string cut_to(std::string text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  std::size_t ampersands = 0;
  for (std::size_t i = end; i > 0 && text[i - 1] == '&'; --i) ++ampersands;
  if (ampersands % 2 == 1) --end;
  text.resize(end);
  return text + "\xE2\x80\xA6";  // an ellipsis says the title goes on
}

}  // namespace

std::string table_page_header(const Table& table, const std::string& title) {
  std::string header = "&LPage " + std::to_string(table.page) + ", table " + std::to_string(table.index);
  if (!title.empty()) {
    const std::size_t room = max_header_bytes - header.size() - 2 - 3;  // "&R" and the ellipsis
    header += "&R" + cut_to(header_literal(title), room);
  }
  return header;
}

void set_up_table_page(lxw_worksheet* sheet, const Table& table, const std::string& title, std::size_t heading_rows,
                       FirstError& error) {
  if (!table.box.empty() && table.box.width() > table.box.height()) worksheet_set_landscape(sheet);
  worksheet_fit_to_pages(sheet, 1, 0);  // one page wide, as many long as it takes
  if (heading_rows > 0 && heading_rows < table.rows.size())
    error.note(worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(heading_rows - 1)));
  error.note(worksheet_set_header(sheet, table_page_header(table, title).c_str()));
}

}  // namespace pallix::engine
