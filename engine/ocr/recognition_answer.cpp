/*
 * Turns the JSON text returned by the recognition library into a Recognition, or into an error
 * message. Both readers parse first, then look for an error answer, and only then check the shape
 * of a success, so the library's own message wins over the generic one. Reading is all or nothing:
 * one malformed word rejects the whole answer.
 */
#include "ocr/recognition_answer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "pallix_json/json.h"

namespace pallix::engine {
namespace {

// Whole values may be written without a fraction, so they read back as integers.
std::optional<double> number(const json::Value* v) {
  if (!v) return std::nullopt;
  // A NaN would pass through the clamp in word() and upset the ordering of the box's edges.
  if (const double* d = v->as_double()) return std::isfinite(*d) ? std::optional(*d) : std::nullopt;
  if (const std::int64_t* i = v->as_int64()) return static_cast<double>(*i);
  if (const std::uint64_t* u = v->as_uint64()) return static_cast<double>(*u);
  return std::nullopt;
}

std::optional<int> count(const json::Value* v) {
  const std::uint64_t* u = v ? v->as_uint64() : nullptr;
  // A count above 2147483647 gives nothing here, where the cast below would change its value.
  if (!u || *u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(*u);
}

std::optional<RecognisedWord> word(const json::Value& v) {
  const json::Value* text = v.find("t");
  const auto c = number(v.find("c"));
  const auto x0 = number(v.find("x0")), x1 = number(v.find("x1"));
  const auto top = number(v.find("top")), bottom = number(v.find("bottom"));
  // The optionals are tested for presence, not value, so a coordinate or confidence of 0 is
  // accepted.
  if (!text || !text->as_string() || !c || !x0 || !x1 || !top || !bottom) return std::nullopt;
  RecognisedWord w;
  w.text = *text->as_string();
  // The library passes the recogniser's boxes on unclamped; a box given
  // upside down is still the same stretch of the image.
  w.box = {std::min(*x0, *x1), std::min(*top, *bottom), std::max(*x0, *x1), std::max(*top, *bottom)};
  w.confidence = std::clamp(*c, 0.0, 1.0);
  return w;
}

constexpr const char* kMalformed = "the text recognition library gave an answer Pallix cannot read";

// The message of an error answer; nothing when the answer is not one.
std::optional<std::string> error_message(const json::Value& answer) {
  const json::Value* error = answer.find("error");
  if (!error) return std::nullopt;
  const std::string* message = error->as_string();
  // An "error" that is empty or not a string still marks a failure; it only loses its own wording.
  return message && !message->empty() ? *message : kMalformed;
}

}  // namespace

std::expected<Recognition, std::string> read_recognition_answer(std::string_view answer) {
  auto parsed = json::parse(answer);
  if (!parsed || !parsed->is_object()) return std::unexpected(kMalformed);
  if (auto error = error_message(*parsed)) return std::unexpected(*error);
  const json::Value* words = parsed->find("words");
  const auto probed = count(parsed->find("probed")), arabic = count(parsed->find("arabic"));
  if (!words || !words->as_array() || !probed || !arabic) return std::unexpected(kMalformed);
  Recognition out;
  out.probed = *probed;
  out.arabic = *arabic;
  out.words.reserve(words->as_array()->size());
  for (const json::Value& v : *words->as_array()) {
    auto w = word(v);
    if (!w) return std::unexpected(kMalformed);
    // A word with empty text is well formed but gives nothing to place, so it is skipped without
    // failing the answer.
    if (!w->text.empty()) out.words.push_back(std::move(*w));
  }
  return out;
}

std::expected<void, std::string> read_check_answer(std::string_view answer) {
  auto parsed = json::parse(answer);
  if (!parsed || !parsed->is_object()) return std::unexpected(kMalformed);
  if (auto error = error_message(*parsed)) return std::unexpected(*error);
  // Success is exactly an empty object: {"words":[]} is refused.
  if (!parsed->as_object()->empty()) return std::unexpected(kMalformed);
  return {};
}

}  // namespace pallix::engine
