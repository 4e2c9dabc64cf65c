#include "protocol/tool_result.h"

#include <utility>

namespace pallix::protocol {

json::Value tool_result(std::string text, bool is_error) {
  json::Object item;
  item.emplace("text", std::move(text));
  item.emplace("type", "text");
  json::Object result;
  result.emplace("content", json::Array{std::move(item)});
  result.emplace("isError", is_error);
  return result;
}

std::string answer_text(std::int32_t exit_code, json::Array records, std::optional<std::string> stopped) {
  // "exit_code" sorts before "records", so the generic object keeps the
  // required member order.
  json::Object answer;
  answer.emplace("exit_code", exit_code);
  answer.emplace("records", std::move(records));
  if (stopped) answer.emplace("stopped", std::move(*stopped));
  return json::write_indented(answer);
}

}  // namespace pallix::protocol
