#include "write/excel_text.h"

#include "text/utf8.h"

namespace pallix::engine {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "_xHHHH_" is how a workbook spells a character inside stored text; a reader
// turns it into that character unless the underscore itself is escaped.
bool starts_escape(std::string_view s, std::size_t i) {
  if (i + 7 > s.size() || s[i] != '_' || (s[i + 1] != 'x' && s[i + 1] != 'X') || s[i + 6] != '_') return false;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    if (!is_hex(s[k])) return false;
  }
  return true;
}

constexpr std::string_view escaped_underscore = "_x005F_";

// One stored character (or an escaped underscore) and how much of a cell's
// length it uses: the limit counts UTF-16 units, so characters beyond the
// Basic Multilingual Plane count twice.
template <typename Emit>
void for_each_unit(std::string_view text, Emit emit) {
  const std::string valid = valid_utf8(text);
  std::size_t i = 0;
  while (i < valid.size()) {
    const std::size_t start = i;
    const char32_t cp = next_code_point(valid, i);
    if (starts_escape(valid, start)) {
      emit(escaped_underscore, escaped_underscore.size());
      continue;
    }
    emit(std::string_view(valid).substr(start, i - start), cp >= 0x10000 ? 2u : 1u);
  }
}

bool is_wide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1F64F) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t cp = next_code_point(text, i);
    // A broken sequence also reads as U+FFFD, so that case is written from the code point.
    if (cp == 0xFFFE || cp == 0xFFFF || cp == replacement) {
      append_utf8(out, replacement);
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

std::string to_cell_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for_each_unit(text, [&](std::string_view unit, std::size_t) { out.append(unit); });
  return out;
}

std::vector<std::string> split_into_cells(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  std::size_t length = 0;
  for_each_unit(text, [&](std::string_view unit, std::size_t units) {
    if (length + units > max_cell_chars) {
      pieces.push_back(std::move(piece));
      piece.clear();
      length = 0;
    }
    piece.append(unit);
    length += units;
  });
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = next_code_point(text, i);
    width += is_wide(cp) ? 2 : 1;
  }
  return width;
}

}  // namespace pallix::engine
