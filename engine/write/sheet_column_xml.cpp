/*
 * Edits a worksheet's XML so that its first columns are at least as wide as asked. Existing column
 * elements are collected by number, missing ones added and narrow ones widened, and the block is
 * then written back in one step. Until that step the sheet is untouched, so a layout the parser
 * does not expect leaves it as it was.
 */
#include "write/sheet_column_xml.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace pallix::engine {
namespace {

// How the spreadsheet library stores a width: whole pixels of a 7-pixel digit
// plus 5 pixels of margin, in 1/256 of a character.
constexpr double digit_pixels = 7;
constexpr double margin_pixels = 5;

// For 10 characters: 70 pixels plus 5 is 75, and 75 / 7 rounded down to a 256th is 10.7109375.
double stored_width(double characters) {
  const double pixels = std::floor(characters * digit_pixels + 0.5) + margin_pixels;
  return std::floor(pixels / digit_pixels * 256.0) / 256.0;
}

// to_chars ignores the locale, so the decimal mark is a point, as XML needs. The fallback is the
// stored width of 8 characters.
std::string width_text(double width) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, width);
  return error == std::errc() ? std::string(buffer, end) : std::string("8.7109375");
}

// The leading space in the key makes it match a whole attribute name, and the value must be a
// number to its last character, or nothing is returned.
std::optional<double> number_attribute(const std::string& element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const auto at = element.find(key);
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + key.size();
  const auto end = element.find('"', start);
  if (end == std::string::npos) return std::nullopt;
  double value = 0;
  const auto [stop, error] = std::from_chars(element.data() + start, element.data() + end, value);
  if (error != std::errc() || stop != element.data() + end) return std::nullopt;
  return value;
}

std::string column_element(std::size_t column, double width) {
  const std::string number = std::to_string(column);
  return "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" + width_text(width) + "\" customWidth=\"1\"/>";
}

}  // namespace

void widen_columns(std::string& sheet, const std::vector<double>& widths) {
  const auto data = sheet.find("<sheetData");
  if (data == std::string::npos) return;
  auto open = sheet.find("<cols>");
  auto close = sheet.find("</cols>");
  if (open != std::string::npos && (close == std::string::npos || close > data)) return;

  // Each column's element, by its 1-based number.
  std::map<std::size_t, std::string> columns;
  if (open != std::string::npos) {
    std::size_t at = open + 6;
    while (at < close) {
      const auto end = sheet.find("/>", at);
      if (sheet.compare(at, 5, "<col ") != 0 || end == std::string::npos || end > close) return;
      const std::string element = sheet.substr(at, end + 2 - at);
      const auto min = number_attribute(element, "min"), max = number_attribute(element, "max");
      if (!min || !max || *min != *max || *min < 1) return;  // a range of columns: not ours to split
      columns[static_cast<std::size_t>(*min)] = element;
      at = end + 2;
    }
  }

  bool changed = false;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    // Converted before comparing, since widths in the sheet already include the margin.
    const double wanted = stored_width(widths[c]);
    const auto found = columns.find(c + 1);
    if (found == columns.end()) {
      columns[c + 1] = column_element(c + 1, wanted);
      changed = true;
      continue;
    }
    std::string& element = found->second;
    const auto width = number_attribute(element, "width");
    // Columns are only ever widened; one that is already wide enough keeps its element unchanged.
    if (width && *width >= wanted) continue;
    const auto at = element.find(" width=\"");
    if (at == std::string::npos) {
      // Two characters from the end is just before the closing "/>".
      element.insert(element.size() - 2, " width=\"" + width_text(wanted) + "\" customWidth=\"1\"");
    } else {
      const auto start = at + 8;
      element.replace(start, element.find('"', start) - start, width_text(wanted));
    }
    changed = true;
  }
  if (!changed) return;

  std::string cols = "<cols>";
  // The map runs in ascending column order, and columns beyond the requested widths are written
  // back as they were.
  for (const auto& [number, element] : columns) cols += element;
  cols += "</cols>";
  // The column block has to stand before the sheet data, so a new one goes directly in front of
  // it.
  if (open == std::string::npos) sheet.insert(data, cols);
  else sheet.replace(open, close + 7 - open, cols);
}

}  // namespace pallix::engine
