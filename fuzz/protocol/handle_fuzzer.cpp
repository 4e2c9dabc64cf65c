// One request line into handle, with a host whose engine prints the rest of
// the input as its output lines. Every reply must be a single line of JSON
// that reads back to itself, and every tool result's text must be the answer
// text the reader and the indented writer agree on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "invariant.h"
#include "pallix_json/json.h"
#include "protocol/handle.h"
#include "protocol/host.h"
#include "protocol/text.h"

namespace {

class EchoingHost final : public pallix::protocol::Host {
 public:
  explicit EchoingHost(std::vector<std::string> engine_lines) : engine_lines_(std::move(engine_lines)) {}
  bool switch_on() const override { return true; }
  std::expected<pallix::protocol::EngineRun, std::string> run_engine(const std::vector<std::string>&) const override {
    return pallix::protocol::EngineRun{engine_lines_, 0};
  }
  void record(pallix::protocol::LogEntry) const override {}
  std::int64_t now() const override { return 0; }
  std::expected<void, std::string> reach(const std::vector<std::string>&) const override { return {}; }
  // Every input exists, so each well-formed call gets as far as the engine.
  bool exists(std::string_view, pallix::protocol::PathKind) const override { return true; }

 private:
  std::vector<std::string> engine_lines_;
};

using pallix::fuzzing::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pallix;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The loop only ever hands over well-formed UTF-8, and the engine runner
  // decodes the engine's output before splitting it, so both are UTF-8 here.
  if (!protocol::is_valid_utf8(input)) return 0;

  const std::size_t end_of_request = input.find('\n');
  const std::string_view line = input.substr(0, end_of_request);
  std::vector<std::string> engine_lines;
  if (end_of_request != std::string_view::npos) {
    std::string_view rest = input.substr(end_of_request + 1);
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      engine_lines.emplace_back(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }

  const EchoingHost host(std::move(engine_lines));
  const auto reply = protocol::handle(line, host);
  if (!reply) return 0;

  require(reply->find('\n') == std::string::npos, "a reply is one line", input);
  auto parsed = json::parse(*reply);
  require(parsed.has_value(), "a reply is JSON", input);
  require(json::write_compact(*parsed) == *reply, "a reply reads back to itself", input);

  // A tool result carries the engine's records as indented text.
  const json::Value* result = parsed->find("result");
  const json::Value* content = result ? result->find("content") : nullptr;
  const json::Value* is_error = result ? result->find("isError") : nullptr;
  if (content && is_error && is_error->as_bool() && !*is_error->as_bool()) {
    const std::string* text = content->as_array()->front().find("text")->as_string();
    auto answer = json::parse(*text);
    require(answer.has_value(), "the answer text is JSON", input);
    require(json::write_indented(*answer) == *text, "the answer text reads back to itself", input);
  }
  return 0;
}
