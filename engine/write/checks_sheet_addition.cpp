#include "write/checks_sheet_addition.h"

#include <sys/stat.h>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "write/atomic_file.h"
#include "write/checks_sheet.h"
#include "write/column_widths.h"
#include "write/excel_text.h"
#include "write/output_signature.h"
#include "write/sheet_column_xml.h"
#include "write/xml_text.h"
#include "write/zip_package.h"

namespace pallix::engine {
namespace {

// The Checks sheet is the first the writer adds, so the package names it sheet1.
constexpr std::string_view kChecksPart = "xl/worksheets/sheet1.xml";
constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
// Far more than any workbook the writer makes holds; a bigger part is not ours.
constexpr zip_uint64_t kLargestPart = zip_uint64_t{1} << 31;

using Parts = std::vector<std::pair<std::string, std::string>>;

std::expected<Parts, std::string> read_parts(const std::string& path) {
  int error = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) return std::unexpected(std::string("it could not be opened as a workbook"));
  Parts parts;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_NAME) || st.size > kLargestPart)
      return std::unexpected(std::string("a part of it could not be read"));
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0), &zip_fclose);
    std::string content(static_cast<std::size_t>(st.size), '\0');
    if (!file || zip_fread(file.get(), content.data(), st.size) != static_cast<zip_int64_t>(st.size))
      return std::unexpected(std::string("a part of it could not be read"));
    parts.emplace_back(st.name, std::move(content));
  }
  return parts;
}

std::string column_letter(std::size_t column) {  // 0-based; the sheet never goes past Z here
  return std::string(1, static_cast<char>('A' + column));
}

// The style of the sheet's first heading cell, so the added heading looks the same.
std::string heading_style(const std::string& sheet) {
  const std::string anchor = "<c r=\"A1\" s=\"";
  const auto at = sheet.find(anchor);
  if (at == std::string::npos) return "";
  const auto end = sheet.find('"', at + anchor.size());
  return end == std::string::npos ? "" : sheet.substr(at + anchor.size(), end - at - anchor.size());
}

std::string row_xml(unsigned row, const std::vector<std::string>& texts, const std::string& style) {
  std::string out = "<row r=\"" + std::to_string(row) + "\">";
  for (std::size_t c = 0; c < texts.size(); ++c) {
    const std::vector<std::string> pieces = split_into_cells(texts[c]);
    if (pieces.empty()) continue;
    out += "<c r=\"" + column_letter(c) + std::to_string(row) + "\"";
    if (!style.empty()) out += " s=\"" + style + "\"";
    out += " t=\"inlineStr\"><is><t xml:space=\"preserve\">";
    append_xml_text(out, pieces.front());
    out += "</t></is></c>";
  }
  return out + "</row>";
}

void fit_widths(std::vector<std::size_t>& widest, const std::vector<std::string>& texts) {
  if (widest.size() < texts.size()) widest.resize(texts.size(), 0);
  for (std::size_t c = 0; c < texts.size(); ++c) widest[c] = std::max(widest[c], display_width(texts[c]));
}

// The sheet with the rows added below its last row; nothing when it is not laid out as the writer lays it out.
std::optional<std::string> with_rows(std::string sheet, const std::vector<CrossCheckLine>& lines) {
  const auto data_end = sheet.find("</sheetData>");
  const auto last_row = sheet.rfind("<row r=\"", data_end);
  if (data_end == std::string::npos || last_row == std::string::npos) return std::nullopt;
  const auto number_at = last_row + 8;
  unsigned last = 0;
  for (std::size_t i = number_at; i < sheet.size() && sheet[i] >= '0' && sheet[i] <= '9'; ++i)
    last = last * 10 + static_cast<unsigned>(sheet[i] - '0');
  if (last == 0) return std::nullopt;

  unsigned row = last + 2;  // one empty row between the lists
  std::string added = row_xml(row++, cross_check_heading(), heading_style(sheet));
  std::vector<std::size_t> widest;
  fit_widths(widest, cross_check_heading());
  for (const CrossCheckLine& line : lines) {
    added += row_xml(row++, cross_check_cells(line), "");
    fit_widths(widest, cross_check_cells(line));
  }
  sheet.insert(data_end, added);
  // The columns widen to the added text as they did to the lists above.
  std::vector<double> widths;
  for (std::size_t shown : widest) widths.push_back(fitted_width(shown));
  widen_columns(sheet, widths);

  // The used range the sheet declares grows to the new last row.
  const std::string dimension = "<dimension ref=\"";
  if (const auto at = sheet.find(dimension); at != std::string::npos) {
    const auto start = at + dimension.size();
    const auto end = sheet.find('"', start);
    if (end != std::string::npos) {
      // ... and keeps its width where the lists above reach further right.
      std::string last_column = column_letter(cross_check_heading().size() - 1);
      const std::string old_ref = sheet.substr(start, end - start);
      if (const auto colon = old_ref.find(':'); colon != std::string::npos) {
        const std::string old_column =
            old_ref.substr(colon + 1, old_ref.find_first_of("0123456789", colon) - colon - 1);
        if (std::pair(old_column.size(), old_column) > std::pair(last_column.size(), last_column))
          last_column = old_column;
      }
      sheet.replace(start, end - start, "A1:" + last_column + std::to_string(row - 1));
    }
  }
  return sheet;
}

}  // namespace

std::expected<void, std::string> add_to_checks_sheet(const std::string& workbook_path,
                                                     const std::vector<CrossCheckLine>& lines, const OutputDisk& disk) {
  const std::string failed = "The checks across the folder's files could not be added to " + workbook_path + " (";
  struct stat st {};
  // A workbook someone has since saved is theirs, not an output to rewrite.
  if (::stat(workbook_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !package_written_by_pallix(workbook_path))
    return std::unexpected(failed + "it is no longer the workbook Pallix wrote); it was left as it is.");
  auto parts = read_parts(workbook_path);
  if (!parts) return std::unexpected(failed + parts.error() + "); it was left as it is.");

  bool checks_first = false, added = false;
  for (auto& [name, content] : *parts) {
    if (name == kWorkbookPart) checks_first = content.find("<sheet name=\"Checks\" sheetId=\"1\"") != std::string::npos;
    if (name != kChecksPart) continue;
    if (auto sheet = with_rows(std::move(content), lines)) {
      content = std::move(*sheet);
      added = true;
    }
  }
  if (!checks_first || !added)
    return std::unexpected(failed + "its sheet \"Checks\" is not laid out as Pallix writes it); it was left as it is.");

  ZipPackage package;
  for (auto& [name, content] : *parts) package.add(std::move(name), std::move(content));
  const WriteTarget target{workbook_path, ExistingFile{st.st_dev, st.st_ino, st.st_mode}};
  auto written = write_atomically(
      target, [&](ByteSink& out) { return package.save(out); }, disk);
  if (!written) return std::unexpected(failed + written.error().message + "); it was left as it is.");
  return {};
}

}  // namespace pallix::engine
