/*
 * Turns the engine's output lines into cleaned records and two counts in a single pass. Each line
 * is parsed, counted if it describes a file, stripped of its marks and then moved into the
 * summary.
 */
#include "protocol/engine_answer_summary.h"

#include <utility>

#include "pallix_json/engine_answer_keys.h"

namespace pallix::protocol {

namespace key = engine_answer;

void strip_marks(json::Value& value) {
  if (json::Object* object = value.as_object()) {
    // Erasing first means the removed subtree is not walked, and the loop only visits members that
    // stay.
    object->erase(key::kMarks);
    for (auto& [key, member] : *object) strip_marks(member);
  } else if (json::Array* array = value.as_array()) {
    for (json::Value& element : *array) strip_marks(element);
  }
}

EngineAnswerSummary summarise_engine_answer(const std::vector<std::string>& lines) {
  EngineAnswerSummary d;
  for (const std::string& line : lines) {
    auto parsed = json::parse(line);
    if (!parsed) continue;
    json::Value record = std::move(*parsed);
    const json::Value* type = record.find(key::kType);
    if (type && type->as_string() && *type->as_string() == key::kFileType) {
      ++d.files;
      // A missing or non-boolean value counts as not written, so `written` never exceeds `files`.
      const json::Value* wrote = record.find(key::kWroteOutput);
      if (wrote && wrote->as_bool() && *wrote->as_bool()) ++d.written;
    }
    // Records that are not file records are stripped and kept too; they just add nothing to the
    // counts.
    strip_marks(record);
    d.records.push_back(std::move(record));
  }
  return d;
}

}  // namespace pallix::protocol
