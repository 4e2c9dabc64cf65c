/*
 * Picks progress reports out of a byte stream that may be cut anywhere. The reader gathers bytes
 * until a line feed completes a line, then has the line's prefix checked and the JSON after it
 * parsed. The unfinished line and the skip flag carry over between calls, so a report split across
 * two reads still arrives whole.
 */
#include "engine_progress.h"

#include <cstdint>
#include <limits>

#include "pallix_json/engine_progress_keys.h"
#include "pallix_json/json.h"

namespace pallix::mcp {
namespace {

std::optional<std::int32_t> count(const json::Value& report, const char* key) {
  const json::Value* value = report.find(key);
  const std::uint64_t* n = value ? value->as_uint64() : nullptr;
  // A value above 2147483647 drops the whole report instead of being changed by the cast.
  if (!n || *n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

}  // namespace

std::optional<protocol::EngineProgress> read_progress_line(std::string_view line) {
  namespace keys = engine_progress;
  const std::string_view prefix = keys::kLinePrefix;
  if (!line.starts_with(prefix)) return std::nullopt;
  const auto report = json::parse(line.substr(prefix.size()));
  if (!report) return std::nullopt;
  const auto file = count(*report, keys::kFile), files = count(*report, keys::kFiles);
  const auto page = count(*report, keys::kPage), pages = count(*report, keys::kPages);
  if (!file || !files || !page || !pages) return std::nullopt;
  return protocol::EngineProgress{*file, *files, *page, *pages};
}

void ProgressLineReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!skipping_) partial_.append(piece);
    // Checked before the line feed is: 1000 bytes held plus 30 more exceed 1024, so the line is
    // dropped.
    if (partial_.size() > kLongestLine) {
      partial_.clear();
      skipping_ = true;
    }
    if (end == std::string_view::npos) return;
    if (!skipping_)
      if (auto report = read_progress_line(partial_)) sink_(*report);
    partial_.clear();
    skipping_ = false;
    bytes.remove_prefix(end + 1);
  }
}

}  // namespace pallix::mcp
