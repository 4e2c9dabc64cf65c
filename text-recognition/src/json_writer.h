// A compact JSON writer for the library's answers. It refuses what JSON
// cannot hold (a number that is not finite, text that is not UTF-8) rather
// than writing something a caller's parser would choke on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PallixVision {

class JsonWriter {
 public:
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view name);
  void string(std::string_view utf8);
  void number(double value);
  void integer(std::int64_t value);

  // The text written, or nothing when a value could not be written.
  std::optional<std::string> finish() &&;

 private:
  void beforeValue();

  std::string out_;
  // One entry per open container: whether it already holds an element.
  std::vector<bool> holdsElement_;
  bool afterKey_ = false;
  bool failed_ = false;
};

}  // namespace PallixVision
