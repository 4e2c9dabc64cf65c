/*
 * Builds JSON by appending to one string, with a stack of open containers that tells when a comma
 * is due. Values and keys pass through beforeValue first. One that cannot be written sets failed_
 * and later calls carry on, so the outcome is checked once, in finish(). Begin and end calls must
 * pair up, and inside an object a key must precede each value.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>

#include <unicode/utf8.h>

namespace PallixVision {

void JsonWriter::beforeValue() {
  // The key has already placed the comma for this pair, so its value must not add another.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // At the top level no container is open and no comma is due. In an array the first value only
  // sets the flag; the second finds it set and writes the comma.
  if (!holdsElement_.empty()) {
    if (holdsElement_.back()) out_ += ',';
    holdsElement_.back() = true;
  }
}

void JsonWriter::beginObject() {
  beforeValue();
  out_ += '{';
  holdsElement_.push_back(false);
}

void JsonWriter::endObject() {
  out_ += '}';
  holdsElement_.pop_back();
}

void JsonWriter::beginArray() {
  beforeValue();
  out_ += '[';
  holdsElement_.push_back(false);
}

void JsonWriter::endArray() {
  out_ += ']';
  holdsElement_.pop_back();
}

void JsonWriter::key(std::string_view name) {
  string(name);
  out_ += ':';
  afterKey_ = true;
}

void JsonWriter::string(std::string_view utf8) {
  beforeValue();
  out_ += '"';
  const auto length = static_cast<std::int64_t>(utf8.size());
  // U8_NEXT is used here with 32-bit offsets, so longer text is refused.
  if (length > INT32_MAX) {
    failed_ = true;
    return;
  }
  std::int32_t i = 0;
  while (i < length) {
    std::int32_t start = i;
    UChar32 c;
    // Moves i past one code point and makes c negative when the bytes are not valid UTF-8.
    U8_NEXT(utf8.data(), i, static_cast<std::int32_t>(length), c);
    if (c < 0) {
      failed_ = true;
      return;
    }
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      default:
        if (c < 0x20) {
          static constexpr char hex[] = "0123456789abcdef";
          out_ += "\\u00";
          out_ += hex[c >> 4];
          out_ += hex[c & 0xF];
        } else {
          // Other characters keep their UTF-8 bytes unescaped.
          out_.append(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
        }
    }
  }
  out_ += '"';
}

void JsonWriter::number(double value) {
  beforeValue();
  if (!std::isfinite(value)) {
    failed_ = true;
    return;
  }
  // The longest shortest-form double takes 24 characters, such as -2.2250738585072014e-308.
  char digits[32];
  // Shortest text that reads back as the same double, whatever the locale.
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  if (error != std::errc{}) {
    failed_ = true;
    return;
  }
  out_.append(digits, end);
}

void JsonWriter::integer(std::int64_t value) {
  beforeValue();
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  if (error != std::errc{}) {
    failed_ = true;
    return;
  }
  out_.append(digits, end);
}

std::optional<std::string> JsonWriter::finish() && {
  // A container left open also yields nothing, so half-built text never gets out.
  if (failed_ || !holdsElement_.empty()) return std::nullopt;
  return std::move(out_);
}

}  // namespace PallixVision
