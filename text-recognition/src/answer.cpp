/*
 * Turns an Answer into a malloc'd C string. encodeAnswer has answerJson write the variant through
 * AnswerWriter and copies the result; when writing fails or throws, it copies a fixed text
 * instead.
 */
#include "answer.h"

#include "json_writer.h"

#include <cstdlib>
#include <cstring>

namespace PallixVision {
namespace {

// Keys go out in alphabetical order, as they do in the recognition object below.
void writeWord(JsonWriter& json, const WordRecord& word) {
  json.beginObject();
  json.key("bottom");
  json.number(word.bottom);
  json.key("c");
  json.number(word.confidence);
  json.key("t");
  json.string(word.text);
  json.key("top");
  json.number(word.top);
  json.key("x0");
  json.number(word.x0);
  json.key("x1");
  json.number(word.x1);
  json.endObject();
}

struct AnswerWriter {
  JsonWriter& json;

  void operator()(const Recognition& recognition) const {
    json.beginObject();
    json.key("arabic");
    json.integer(recognition.arabic);
    json.key("probed");
    json.integer(recognition.probed);
    json.key("words");
    json.beginArray();
    for (const WordRecord& word : recognition.words) writeWord(json, word);
    json.endArray();
    json.endObject();
  }
  void operator()(const AllReadable&) const {
    json.beginObject();
    json.endObject();
  }
  void operator()(const Failure& failure) const {
    json.beginObject();
    json.key("error");
    json.string(failure.message);
    json.endObject();
  }
};

}  // namespace

char* copyAnswerText(std::string_view json) noexcept {
  // Uses malloc because pallix_vision_free releases answers with std::free; the extra byte holds
  // the terminator.
  auto* copy = static_cast<char*>(std::malloc(json.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, json.data(), json.size());
  copy[json.size()] = '\0';
  return copy;
}

std::optional<std::string> answerJson(const Answer& answer) {
  JsonWriter json;
  // The visitor only refers to json, so the text gathers in the writer that finish() then empties.
  // A new alternative in Answer needs its own overload to compile.
  std::visit(AnswerWriter{json}, answer);
  return std::move(json).finish();
}

char* encodeAnswer(const Answer& answer) noexcept {
  try {
    if (std::optional<std::string> text = answerJson(answer)) {
      return copyAnswerText(*text);
    }
  } catch (...) {
    // Out of memory while writing: the fixed text may still fit.
  }
  // Reached both after an exception and when answerJson returned nothing.
  return copyAnswerText(unencodableAnswer);
}

}  // namespace PallixVision
