/*
 * Reads, writes and extends a small JSON log whose newest entry comes first. Text becomes entries
 * through a strict parser that rejects the whole log for one bad record, and entries become text
 * through a formatter with a fixed layout. Appending ties the two together: under a lock file it
 * loads the current entries, puts the new one in front, cuts the list to capacity and replaces the
 * file.
 */
#include "agent-files/activity_log.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "agent-files/app_paths.h"
#include "agent-files/file_io.h"
#include "pallix_json/json.h"

namespace pallix::agent_files {
namespace {

// The lock sits beside the log rather than on it, because the log itself is
// replaced by rename and a lock on the old file would guard nothing.
constexpr std::string_view kLockFile = "agent-log.json.lock";

// An integer may be held as signed or unsigned, so both are tried. An unsigned value above 2^63 -
// 1 gives nothing rather than wrapping to a negative number.
std::optional<std::int64_t> as_i64(const json::Value* v) {
  if (!v) return std::nullopt;
  if (const auto* i = v->as_int64()) return *i;
  if (const auto* u = v->as_uint64(); u && *u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return static_cast<std::int64_t>(*u);
  return std::nullopt;
}

// 4294967295 is the largest value accepted; 4294967296 gives nothing instead of being cut to 0.
std::optional<std::uint32_t> as_u32(const json::Value* v) {
  if (!v) return std::nullopt;
  if (const auto* u = v->as_uint64(); u && *u <= std::numeric_limits<std::uint32_t>::max())
    return static_cast<std::uint32_t>(*u);
  return std::nullopt;
}

const std::string* as_text(const json::Value* v) { return v ? v->as_string() : nullptr; }

// `value` is added as it stands, so it must be JSON already: text goes through quoted() first.
// `key` is not escaped either.
void member(std::string& out, std::string_view key, std::string_view value, bool last) {
  out += "    \"";
  out += key;
  out += "\": ";
  out += value;
  out += last ? "\n" : ",\n";
}

std::string quoted(std::string_view text) {
  std::string out;
  json::write_string(text, out);
  return out;
}

}  // namespace

std::expected<std::vector<LogEntry>, std::string> parse_log(std::string_view text) {
  json::ReadOptions options;
  options.unique_keys = {"ts", "tool", "files", "written", "out"};
  // Depth 2 means the members of an object inside the top array, so a repeated "ts" within one
  // entry is an error, while repeats deeper down are not.
  options.unique_keys_depth = 2;
  auto value = json::parse(text, options);
  if (!value) return std::unexpected(value.error().describe());
  const json::Array* items = value->as_array();
  if (!items) return std::unexpected(std::string("the log is not a JSON array"));
  std::vector<LogEntry> entries;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const json::Value& item = (*items)[i];
    auto ts = as_i64(item.find("ts"));
    auto files = as_u32(item.find("files"));
    auto written = as_u32(item.find("written"));
    const std::string* tool = as_text(item.find("tool"));
    const std::string* out = as_text(item.find("out"));
    if (!item.is_object() || !ts || !files || !written || !tool || !out)
      return std::unexpected("entry " + std::to_string(i + 1) + " is not a complete log record");
    entries.push_back({*ts, *tool, *files, *written, *out});
  }
  return entries;
}

std::vector<LogEntry> load_log(const std::string& folder) {
  auto text = read_text_file(join_path(folder, kLogFile));
  if (!text) return {};
  // The parse error is dropped here: one malformed record makes the whole log read as empty, and
  // the next append then starts it anew.
  return parse_log(*text).value_or(std::vector<LogEntry>{});
}

std::string format_log(const std::vector<LogEntry>& entries) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const LogEntry& e = entries[i];
    out += "  {\n";
    member(out, "ts", std::to_string(e.ts), false);
    member(out, "tool", quoted(e.tool), false);
    member(out, "files", std::to_string(e.files), false);
    member(out, "written", std::to_string(e.written), false);
    member(out, "out", quoted(e.out), true);
    out += i + 1 < entries.size() ? "  },\n" : "  }\n";
  }
  out += "]";
  return out;
}

std::expected<void, std::string> append_log(const std::string& folder, LogEntry entry) {
  const std::string path = join_path(folder, kLogFile);
  auto failed = [&](std::string why) { return std::unexpected("cannot write the activity log " + path + ": " + why); };
  if (auto made = create_folders(folder); !made) return failed(made.error());
  auto lock = FileLock::acquire(join_path(folder, kLockFile));
  if (!lock) return failed(lock.error());
  // Loading must come after the lock is held: two servers that both read the old list would each
  // write it back without the other's entry.
  std::vector<LogEntry> entries = load_log(folder);
  entries.insert(entries.begin(), std::move(entry));
  // With 20 entries stored, the insert makes 21 and the resize drops the last, which is the
  // oldest.
  if (entries.size() > kLogCapacity) entries.resize(kLogCapacity);
  // Not flushed to disk: that would cost more than the rest of the server's
  // work per call, and a log lost to a power cut only reads as empty.
  if (auto written = replace_file(path, format_log(entries), Durability::Cached); !written)
    return failed(written.error());
  return {};
}

}  // namespace pallix::agent_files
