/*
 * Validates a tool call's arguments in a fixed order and builds the engine's argument list from
 * them. The input is checked first, then the output folder, the format and the word mode, and the
 * first failure returns at once with its message. Only the input is looked up through the host;
 * the output folder merely has to be non-blank. Defaults are filled in here, so the engine gets an
 * explicit format and mode on every run.
 */
#include "protocol/engine_args.h"

#include <algorithm>
#include <initializer_list>

#include "protocol/tool_arguments.h"

namespace pallix::protocol {
namespace {

// ["a", "b"] as written in the messages.
std::string quoted_list(std::initializer_list<std::string_view> values) {
  std::string list = "[";
  for (std::string_view v : values) {
    if (list.size() > 1) list += ", ";
    list += '"';
    list += v;
    list += '"';
  }
  return list + "]";
}

// An enumerated argument: compared exactly (no trimming, case matters); a
// non-string counts as absent and takes the default.
std::expected<std::string, std::string> choice(const json::Value& arguments, std::string_view key,
                                               std::initializer_list<std::string_view> allowed) {
  const std::string* given = string_argument(arguments, key);
  // The first allowed value is the default, so the order of the lists passed in below matters:
  // "excel" and "keep" are what a caller gets by leaving the argument out.
  if (!given) return std::string(*allowed.begin());
  if (std::ranges::find(allowed, std::string_view(*given)) == allowed.end()) {
    return std::unexpected(std::string(key) + " must be one of " + quoted_list(allowed) + ".");
  }
  return *given;
}

}  // namespace

std::expected<std::vector<std::string>, std::string> engine_args(const json::Value& arguments,
                                                                 std::string_view input_key, const Host& host) {
  const std::string_view input = trimmed_argument(arguments, input_key);
  // Trimming comes first, so an input of nothing but white space is reported as missing.
  if (input.empty()) return std::unexpected("'" + std::string(input_key) + "' is required.");

  // Any key other than "path" is treated as a folder.
  if (input_key == "path") {
    if (!host.exists(input, PathKind::file)) return std::unexpected("No PDF at " + std::string(input) + ".");
  } else if (!host.exists(input, PathKind::folder)) {
    return std::unexpected("No folder at " + std::string(input) + ".");
  }

  const std::string_view output = trimmed_argument(arguments, "output_folder");
  if (output.empty()) return std::unexpected(std::string("'output_folder' is required."));

  auto format = choice(arguments, "format", {"excel", "word", "both"});
  if (!format) return std::unexpected(std::move(format.error()));
  auto mode = choice(arguments, "word_mode", {"keep", "text"});
  if (!mode) return std::unexpected(std::move(mode.error()));

  const json::Value* report = arguments.find("check_report");
  // The report stays on unless the argument is the JSON boolean false; the string "false" or the
  // number 0 leaves it on.
  const bool check_report = !(report && report->as_bool() && !*report->as_bool());

  // A path of " /a/b.pdf " with output folder "/out" and nothing else gives: /a/b.pdf -o /out
  // --format excel --mode keep --json. The trimmed paths are the ones passed on, matching what the
  // host was asked about.
  std::vector<std::string> args{std::string(input), "-o",     std::string(output), "--format",
                                std::move(*format), "--mode", std::move(*mode)};
  if (!check_report) args.emplace_back("--no-report");
  args.emplace_back("--json");
  return args;
}

}  // namespace pallix::protocol
