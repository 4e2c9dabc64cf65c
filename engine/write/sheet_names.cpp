#include "write/sheet_names.h"

#include <cstddef>
#include <vector>

#include "write/excel_text.h"

namespace pallix::engine {
namespace {

constexpr std::size_t max_sheet_name_chars = 31;

// Splits valid UTF-8 into its characters.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

bool forbidden(const std::string& ch) {
  return ch.size() == 1 && (std::string_view("[]:*?/\\").find(ch[0]) != std::string_view::npos ||
                            static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F);
}

// How many leading characters fit in `limit` UTF-16 units, the unit the
// spreadsheet application counts in.
std::size_t fitting(const std::vector<std::string>& chars, std::size_t limit) {
  std::size_t units = 0;
  std::size_t count = 0;
  for (const auto& ch : chars) {
    units += ch.size() == 4 ? 2 : 1;
    if (units > limit) break;
    ++count;
  }
  return count;
}

std::string join(const std::vector<std::string>& chars, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < chars.size(); ++i) out += chars[i];
  return out;
}

// Sheet names compare without regard to case; ASCII folding covers the names
// this engine makes, and other scripts are at worst given a needless suffix.
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<std::string> cleaned(std::string_view wanted) {
  std::vector<std::string> chars = characters(valid_utf8(wanted));
  for (auto& ch : chars) {
    if (forbidden(ch)) ch = " ";
  }
  // Leading and trailing spaces and apostrophes: the first are easy to miss in a
  // tab, the second are not allowed there.
  auto trim = [](const std::string& ch) { return ch == " " || ch == "'"; };
  while (!chars.empty() && trim(chars.back())) chars.pop_back();
  std::size_t start = 0;
  while (start < chars.size() && trim(chars[start])) ++start;
  chars.erase(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(start));
  return chars;
}

}  // namespace

std::string SheetNames::claim(std::string_view wanted) {
  std::vector<std::string> chars = cleaned(wanted);
  if (chars.empty()) chars = characters("Sheet");
  // "History" is reserved by the spreadsheet application itself.
  if (folded(join(chars, chars.size())) == "history") chars = characters("History (table)");

  for (int n = 1;; ++n) {
    const std::string suffix = n == 1 ? "" : " (" + std::to_string(n) + ")";
    std::size_t keep = fitting(chars, max_sheet_name_chars - suffix.size());
    // Shortening must not leave an apostrophe or space at the end.
    while (keep > 0 && (chars[keep - 1] == "'" || (suffix.empty() && chars[keep - 1] == " "))) --keep;
    const std::string name = join(chars, keep) + suffix;
    if (taken_.insert(folded(name)).second) return name;
  }
}

}  // namespace pallix::engine
