// The one object that answers every "tools/call", success or refusal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pallix_json/json.h"

namespace pallix::protocol {

// {"content": [{"text": text, "type": "text"}], "isError": is_error}
json::Value tool_result(std::string text, bool is_error);

// The text of a successful call: {"exit_code": ..., "records": [...]} written
// indented by two blanks, with no line feed after the last brace; with a
// "stopped" sentence after the records when the engine did not end on its own.
std::string answer_text(std::int32_t exit_code, json::Array records, std::optional<std::string> stopped = {});

}  // namespace pallix::protocol
