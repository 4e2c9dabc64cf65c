/*
 * Reads a whole text into a tree of JsonValue, or gives nothing if it is malformed. parseJson
 * starts a Parser at the front, and value() chooses by the first character and calls itself for
 * members and elements. All steps share the position `at` and move it past what they consume. An
 * empty optional passes a failure straight up; the position is not wound back, so a parser is of
 * no use after one.
 */
#include "json_reader.h"

#include <charconv>
#include <cstdint>

namespace VisionTest {
namespace {

struct Parser {
  std::string_view text;
  std::size_t at = 0;

  void blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r')) ++at;
  }
  // Skips blanks even when the character does not match, which is how blanks before keys, colons
  // and commas are handled.
  bool take(char c) {
    blanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  bool literal(std::string_view word) {
    // Near the end substr returns a shorter piece, which cannot equal the word, so nothing is read
    // past the text.
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }

  // For example, U+00E9 takes the second branch and becomes C3 A9. The last branch is out of reach
  // for string(), whose four hex digits end at FFFF.
  static void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::optional<std::string> string() {
    if (!take('"')) return std::nullopt;
    std::string out;
    while (at < text.size()) {
      char c = text[at++];
      if (c == '"') return out;
      // Raw control characters must be escaped in JSON. Without the cast, UTF-8 bytes from 0x80 up
      // would be negative where char is signed and be refused too.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= text.size()) return std::nullopt;
      char e = text[at++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (at + 4 > text.size()) return std::nullopt;
          std::uint32_t code = 0;
          auto [p, ec] = std::from_chars(text.data() + at, text.data() + at + 4, code, 16);
          // from_chars stops at the first character that is not a hex digit, so the end pointer
          // must be checked as well: "00g1" would otherwise pass as 0.
          if (ec != std::errc{} || p != text.data() + at + 4) return std::nullopt;
          at += 4;
          appendUtf8(out, code);
          break;
        }
        default:
          return std::nullopt;
      }
    }
    return std::nullopt;
  }

  std::optional<JsonValue> value() {
    blanks();
    if (at >= text.size()) return std::nullopt;
    char c = text[at];
    if (c == '{') {
      ++at;
      JsonObject object;
      if (take('}')) return JsonValue{std::move(object)};
      do {
        auto key = string();
        if (!key || !take(':')) return std::nullopt;
        auto member = value();
        if (!member) return std::nullopt;
        // emplace reports false for a key already present, so an object with a duplicate key fails
        // the whole text.
        if (!object.emplace(std::move(*key), std::move(*member)).second) return std::nullopt;
      } while (take(','));
      if (!take('}')) return std::nullopt;
      return JsonValue{std::move(object)};
    }
    if (c == '[') {
      ++at;
      JsonArray array;
      if (take(']')) return JsonValue{std::move(array)};
      do {
        auto element = value();
        if (!element) return std::nullopt;
        array.push_back(std::move(*element));
      } while (take(','));
      if (!take(']')) return std::nullopt;
      return JsonValue{std::move(array)};
    }
    if (c == '"') {
      auto s = string();
      if (!s) return std::nullopt;
      return JsonValue{std::move(*s)};
    }
    if (literal("null")) return JsonValue{nullptr};
    if (literal("true")) return JsonValue{true};
    if (literal("false")) return JsonValue{false};
    double number = 0;
    auto [p, ec] = std::from_chars(text.data() + at, text.data() + text.size(), number);
    if (ec != std::errc{}) return std::nullopt;
    // Continues right behind the number: in "12,3" the position moves to the comma.
    at = static_cast<std::size_t>(p - text.data());
    return JsonValue{number};
  }
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text) {
  Parser parser{text};
  auto result = parser.value();
  parser.blanks();
  // Anything but blanks after the value refuses the text, so "{} x" gives nothing.
  if (!result || parser.at != text.size()) return std::nullopt;
  return result;
}

}  // namespace VisionTest
