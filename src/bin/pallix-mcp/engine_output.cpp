#include "engine_output.h"

#include <cstddef>

namespace pallix::mcp {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The second byte's allowed range depends on the lead byte, which is what
// rules out overlong forms, surrogates and code points above U+10FFFF.
struct Lead {
  std::size_t length;  // 0: not a lead byte at all
  unsigned char second_lo;
  unsigned char second_hi;
};

Lead lead_of(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Lead lead = lead_of(static_cast<unsigned char>(bytes[i]));
    if (lead.length == 1) {
      out.push_back(bytes[i++]);
      continue;
    }
    // Count how many bytes after the lead continue a valid sequence.
    std::size_t good = 1;
    while (lead.length != 0 && good < lead.length && i + good < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i + good]);
      const unsigned char lo = good == 1 ? lead.second_lo : 0x80;
      const unsigned char hi = good == 1 ? lead.second_hi : 0xBF;
      if (b < lo || b > hi) break;
      ++good;
    }
    if (lead.length != 0 && good == lead.length) {
      out.append(bytes.substr(i, good));
    } else {
      out.append(kReplacement);  // one replacement for the whole broken prefix
    }
    i += good;
  }
  return out;
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace pallix::mcp
