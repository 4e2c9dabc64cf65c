// What the server keeps of the engine's answer (one JSON value per line): the
// records, with the engine's internal "marks" detail removed before anything
// reaches the assistant, and the counts the activity log wants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pallix_json/json.h"

namespace pallix::protocol {

struct EngineAnswerSummary {
  json::Array records;        // every line that parsed as one JSON value, in order
  std::uint32_t files = 0;    // records that are objects with "type" == "file"
  std::uint32_t written = 0;  // of those, the ones with "wrote_output" == true
};

// Lines that are not exactly one JSON value are skipped without trace.
EngineAnswerSummary summarise_engine_answer(const std::vector<std::string>& lines);

// Removes every member named "marks", at any depth of objects and arrays.
void strip_marks(json::Value& value);

}  // namespace pallix::protocol
