/*
 * Carries one tool call from its JSON parameters to a tool result. `call` checks the tool name,
 * the access switch, the reach of the paths and the engine arguments in that order, and the first
 * failure ends the call with a result flagged as an error. Once the engine has run, its lines are
 * summarised, the call is recorded through the host, and the answer is built.
 */
#include "protocol/tool_call.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/engine_answer_summary.h"
#include "protocol/engine_args.h"
#include "protocol/engine_stop.h"
#include "protocol/tool_arguments.h"
#include "protocol/tool_catalogue.h"
#include "protocol/tool_result.h"

namespace pallix::protocol {
namespace {

constexpr const char* kAccessOff =
    "AI assistant access is off. Turn on 'Let AI assistants use Pallix on this Mac' in Pallix's Settings, "
    "then ask again. Nothing was converted.";

constexpr const char* kCancelled = "The call was cancelled, so Pallix stopped the conversion. ";
constexpr const char* kCancelledBeforeStart = "The call was cancelled before it started. Nothing was converted.";

// The argument that names the tool's input, or nothing for an unknown tool.
// Names are compared exactly: case matters.
std::optional<std::string_view> input_key_of(std::string_view tool) {
  if (tool == kConvertPdf) return "path";
  if (tool == kConvertBatch) return "folder";
  return std::nullopt;
}

json::Value refusal(std::string message) { return tool_result(std::move(message), true); }

// What a stopped run leaves behind: files the engine finished before the stop stay.
std::string cancelled_text(std::uint32_t written) {
  if (written == 0) return std::string(kCancelled) + "Nothing was written.";
  const std::string files = written == 1 ? "1 file" : std::to_string(written) + " files";
  return kCancelled + files + " finished before then " + (written == 1 ? "is" : "are") + " in the output folder.";
}

}  // namespace

json::Value call(const json::Value& params, const Host& host, const CallContext& context) {
  const json::Value* name_value = params.find("name");
  const std::string* name_text = name_value ? name_value->as_string() : nullptr;
  // A missing name becomes empty text, which matches no tool and ends in the refusal below.
  const std::string tool = name_text ? *name_text : std::string();
  // A request without "arguments" is read as one with an empty object.
  const json::Value no_arguments = json::Object{};
  const json::Value* given_arguments = params.find("arguments");
  const json::Value& arguments = given_arguments ? *given_arguments : no_arguments;

  const auto input_key = input_key_of(tool);
  if (!input_key) return refusal("Pallix has no tool named '" + tool + "'.");

  if (!host.switch_on()) return refusal(kAccessOff);

  std::vector<std::string> paths;
  // Absent or blank paths are left out, so the host is asked about none, one or two paths.
  for (std::string_view key : {*input_key, std::string_view("output_folder")}) {
    const std::string_view path = trimmed_argument(arguments, key);
    if (!path.empty()) paths.emplace_back(path);
  }
  if (auto reached = host.reach(paths); !reached) return refusal(std::move(reached.error()));

  auto args = engine_args(arguments, *input_key, host);
  if (!args) return refusal(std::move(args.error()));

  auto run = host.run_engine_within(*args, context);
  if (!run) return refusal(std::move(run.error()));

  EngineAnswerSummary summary = summarise_engine_answer(run->lines);

  // The entry is recorded before the cancellation check, so a stopped run is logged too, while the
  // refusals above return without leaving an entry.
  LogEntry entry;
  entry.ts = host.now();
  entry.tool = tool;
  entry.files = summary.files;
  entry.written = summary.written;
  // The output folder is logged as the caller wrote it, not in the trimmed form used for the reach
  // check.
  const std::string* out = string_argument(arguments, "output_folder");
  entry.out = out ? *out : std::string();
  host.record(std::move(entry));

  if (run->cancelled) return refusal(cancelled_text(summary.written));
  // A nonzero exit code does not set the error flag; the code and any stop text travel inside the
  // answer.
  return tool_result(answer_text(run->exit_code, std::move(summary.records), engine_stop_text(*run)), false);
}

json::Value cancelled_before_start() { return refusal(kCancelledBeforeStart); }

}  // namespace pallix::protocol
