// Reads the library's answers in the tests: enough JSON to check every key,
// and strict enough that an answer which is not JSON fails the test.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VisionTest {

struct JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonObject = std::map<std::string, JsonValue>;

struct JsonValue {
  std::variant<std::nullptr_t, bool, double, std::string, JsonArray, JsonObject> value;

  const JsonObject& object() const { return std::get<JsonObject>(value); }
  const JsonArray& array() const { return std::get<JsonArray>(value); }
  const std::string& string() const { return std::get<std::string>(value); }
  double number() const { return std::get<double>(value); }
  const JsonValue& operator[](const std::string& key) const { return object().at(key); }
};

// The value, or nothing when the text is not one JSON value.
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace VisionTest
