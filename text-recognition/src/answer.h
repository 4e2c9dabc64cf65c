// The answers the library hands across its C boundary, and how they become
// the caller's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace PallixVision {

struct WordRecord {
  std::string text;
  double confidence = 0;
  double x0 = 0, x1 = 0, top = 0, bottom = 0;
};

struct Recognition {
  std::vector<WordRecord> words;
  std::int64_t probed = 0;
  std::int64_t arabic = 0;
};

// Every asked language can be read: the empty object.
struct AllReadable {};

struct Failure {
  std::string message;
};

using Answer = std::variant<Recognition, AllReadable, Failure>;

// Stands in for any answer that cannot be written as JSON.
inline constexpr char unencodableAnswer[] = "{\"error\": \"the answer could not be encoded\"}";

// The answer as JSON text, or nothing when it cannot be written.
std::optional<std::string> answerJson(const Answer& answer);

// A malloc'd NUL-terminated copy of the answer's JSON, or of
// unencodableAnswer; null only when memory runs out. Never throws.
char* encodeAnswer(const Answer& answer) noexcept;

// A malloc'd NUL-terminated copy of JSON text made beforehand, for the paths
// where building an answer is what failed. Null only when memory runs out.
char* copyAnswerText(std::string_view json) noexcept;

}  // namespace PallixVision
