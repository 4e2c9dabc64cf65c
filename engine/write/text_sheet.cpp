/*
 * Lays text out as rows of page number and text, moving on to a further sheet when one is full.
 * Page lines go in first, then each overflowing table cell as a caption row followed by its whole
 * text. Adding text reports nothing itself: failures are held until finish(), which has to be the
 * last call.
 */
#include "write/text_sheet.h"

#include <optional>

#include "write/excel_text.h"
#include "write/first_error.h"
#include "write/sheet_rows.h"

namespace pallix::engine {
namespace {

// The last row a worksheet has, counting from zero.
constexpr lxw_row_t last_sheet_row = LXW_ROW_MAX - 1;

class TextSheets {
 public:
  TextSheets(lxw_workbook* workbook, SheetNames& names, CellFormats& formats)
      : workbook_(workbook), names_(names), heading_(formats.get(CellStyle::heading())) {}

  // Each piece of a line longer than a cell gets its own row, under the same page.
  void add(int page, std::string_view text) {
    for (const std::string& piece : split_into_cells(text)) {
      if (!open_sheet()) return;
      rows_->write(row_++, {static_cast<long long>(page), StoredText{piece}});
    }
  }

  std::expected<void, std::string> finish() {
    // With no text added, this still creates a sheet holding just the header row. If a sheet could
    // not be added earlier, `failed_` is still set and the failure is returned here.
    if (!open_sheet()) return std::unexpected(std::string("could not add a sheet for the page text"));
    rows_->fit_columns();
    return error_.result("could not write the sheet \"Text\"");
  }

 private:
  // Starts a sheet when there is none yet or the current one is full.
  bool open_sheet() {
    if (failed_) return false;
    // Row 0 is the header, so with LXW_ROW_MAX at 1,048,576 a sheet takes text in rows 1 to
    // 1,048,575 before the next one is started.
    if (sheet_ != nullptr && row_ <= last_sheet_row) return true;
    // The full sheet's columns are fitted now, because emplace() below replaces the SheetRows that
    // wrote it.
    if (rows_) rows_->fit_columns();
    const std::string name = names_.claim("Text");
    sheet_ = workbook_add_worksheet(workbook_, name.c_str());
    if (sheet_ == nullptr) {
      failed_ = true;
      return false;
    }
    rows_.emplace(sheet_, error_);
    rows_->write(0, {"Page", "Text"}, heading_);
    worksheet_freeze_panes(sheet_, 1, 0);
    row_ = 1;
    return true;
  }

  lxw_workbook* workbook_;
  SheetNames& names_;
  lxw_format* heading_;
  lxw_worksheet* sheet_ = nullptr;
  std::optional<SheetRows> rows_;
  lxw_row_t row_ = 0;
  FirstError error_;
  bool failed_ = false;
};

}  // namespace

std::expected<void, std::string> write_text_sheets(lxw_workbook* workbook, SheetNames& names,
                                                   const std::vector<TextLine>& lines, const OverflowTexts& overflow,
                                                   CellFormats& formats) {
  TextSheets sheets(workbook, names, formats);
  for (const TextLine& line : lines) sheets.add(line.page, line.text);
  for (const OverflowText& cell : overflow) {
    sheets.add(cell.page, cell.where + " holds more than one cell can; its whole text:");
    sheets.add(cell.page, cell.text);
  }
  return sheets.finish();
}

}  // namespace pallix::engine
