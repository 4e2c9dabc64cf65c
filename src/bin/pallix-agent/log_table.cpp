/*
 * Builds the whole table as one string, with the header and the entries going through the same row
 * function so their columns agree.
 */
#include "log_table.h"

#include <algorithm>
#include <ctime>

#include "pallix_json/json.h"

namespace pallix::cli {
namespace {

std::string local_time(std::int64_t ts) {
  const std::time_t t = static_cast<std::time_t>(ts);
  std::tm tm{};
  char text[64];
  // A time that cannot be converted or does not fit the buffer is shown as the plain number.
  if (!::localtime_r(&t, &tm) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm) == 0)
    return std::to_string(ts);
  return text;
}

// A line break in a recorded text would break the table, so such texts are
// shown quoted and escaped instead.
std::string shown(const std::string& text) {
  // Without the cast, bytes of non-ASCII text would be negative where char is signed and pass for
  // control characters.
  if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) return text;
  std::string quoted;
  json::write_string(text, quoted);
  return quoted;
}

// Text as wide as the column or wider comes back whole, so a long tool name shifts its row instead
// of being cut.
std::string padded(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

// 19 is the length of a time such as "2024-01-31 09:05:00"; the folder comes last because its
// length is open.
std::string row(const std::string& when, const std::string& tool, const std::string& files, const std::string& written,
                const std::string& out) {
  return padded(when, 19, false) + "  " + padded(tool, 13, false) + "  " + padded(files, 5, true) + "  " +
         padded(written, 7, true) + "  " + out + "\n";
}

}  // namespace

// Keeps the order of `entries`; nothing is sorted here.
std::string log_table(const std::vector<protocol::LogEntry>& entries) {
  std::string table = row("When", "Tool", "Files", "Written", "Output folder");
  for (const auto& e : entries)
    table += row(local_time(e.ts), shown(e.tool), std::to_string(e.files), std::to_string(e.written), shown(e.out));
  return table;
}

}  // namespace pallix::cli
